#pragma once

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace quellar::testing {

// The environment of the test with `changes` set on top, for a process it starts.
inline std::vector<std::string> mergedEnvironment(
    const std::map<std::string, std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!changes.contains(variable.substr(0, variable.find('=')))) {
            merged.push_back(variable);
        }
    }
    for (const auto& [name, value] : changes) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// The null-terminated list of pointers that exec takes; valid while `texts` lives unchanged.
inline std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

}  // namespace quellar::testing
