#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quellar::cli::testing {

struct ToolRun {
    int status = -1;  // the exit status; 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

// A target that leaves the descriptor closed, as `>&-` does.
inline constexpr const char* kClosedTarget = "&-";

// Where the tool's standard output and error go instead of the files of the run ("/dev/full",
// kClosedTarget); empty: the files, whose content the run returns.
struct OutputTargets {
    std::string out;
    std::string err;
};

// The built quellar-cli started with `args`, no standard input, and the environment of the test
// with `environment` set on top. Its output goes through files in `folder`, or to `targets`.
struct StartedTool {
    int pid = -1;  // -1 when it could not be started
    std::string outFile;
    std::string errFile;
    OutputTargets targets;
};
StartedTool startTool(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment,
                      const std::filesystem::path& folder, const OutputTargets& targets = {});
// Waits for the tool's end.
ToolRun finishTool(const StartedTool& started);

// Both, one after the other.
ToolRun runTool(const std::vector<std::string>& args,
                const std::map<std::string, std::string>& environment,
                const std::filesystem::path& folder, const OutputTargets& targets = {});

}  // namespace quellar::cli::testing
