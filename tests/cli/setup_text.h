#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace quellar::cli::testing {

// The setup file that the window saves right after start-up, with some lines (numbered from 1)
// replaced, and cut after `lineCount` lines.
inline std::string setupText(const std::map<int, std::string>& changes = {},
                             std::size_t lineCount = 22) {
    const char* const startUp[] = {"91", "91", "91", "244", "244", "244",  "24", "24",
                                   "24", "24", "24", "24",  " 0",  "1000", "1",  "V?.?.?",
                                   " 5", " 0", " 3", "F",   "F",   "F"};
    std::string text;
    for (std::size_t line = 1; line <= lineCount; ++line) {
        const auto change = changes.find(static_cast<int>(line));
        text += (change != changes.end() ? change->second : startUp[line - 1]);
        text += "\r\n";
    }
    return text;
}

}  // namespace quellar::cli::testing
