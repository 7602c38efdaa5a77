#pragma once

#include <string>
#include <vector>

// The file saved right after start-up, line by line, and helpers to build variants of it.
namespace quellar::setupfile::testing {

inline std::vector<std::string> startUpLines() {
    return {"91", "91", "91",   "244", "244",    "244", "24", "24", "24", "24", "24",
            "24", " 0", "1000", "1",   "V?.?.?", " 5",  " 0", " 3", "F",  "F",  "F"};
}

inline std::string joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + lineEnd;
    }
    return bytes;
}

inline std::string fileOf(const std::vector<std::string>& lines) {
    return joined(lines, "\r\n");
}

// The start-up file with line `number` (counted from 1) replaced.
inline std::vector<std::string> startUpWith(std::size_t number, const std::string& line) {
    std::vector<std::string> lines = startUpLines();
    lines.at(number - 1) = line;
    return lines;
}

}  // namespace quellar::setupfile::testing
