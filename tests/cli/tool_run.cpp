#include "tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <utility>

#include "spawn_arguments.h"
#include "temp_folder.h"

namespace quellar::cli::testing {

using quellar::testing::contentOf;
using quellar::testing::mergedEnvironment;
using quellar::testing::pointers;

StartedTool startTool(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment,
                      const std::filesystem::path& folder, const OutputTargets& targets) {
    static int runNumber = 0;
    const std::string stem = (folder / ("run" + std::to_string(++runNumber))).string();
    StartedTool started{-1, targets.out.empty() ? stem + ".out" : targets.out,
                        targets.err.empty() ? stem + ".err" : targets.err, targets};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    for (const auto& [descriptor, target] :
         {std::pair{1, &started.outFile}, std::pair{2, &started.errFile}}) {
        if (*target == kClosedTarget) {
            posix_spawn_file_actions_addclose(&actions, descriptor);
        } else {
            posix_spawn_file_actions_addopen(&actions, descriptor, target->c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
    }

    std::vector<std::string> argv{QUELLAR_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = mergedEnvironment(environment);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(env);

    pid_t child = 0;
    if (posix_spawn(&child, argvPointers[0], &actions, nullptr, argvPointers.data(),
                    envPointers.data()) == 0) {
        started.pid = child;
    }
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

ToolRun finishTool(const StartedTool& started) {
    ToolRun run;
    if (started.pid < 0) {
        run.err = std::string("cannot start ") + QUELLAR_CLI_PATH;
        return run;
    }
    int status = 0;
    while (waitpid(started.pid, &status, 0) < 0) {
    }
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137, as a shell reports it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A target of the test's own ("/dev/full" reads without end) is not read back.
    run.out = started.targets.out.empty() ? contentOf(started.outFile) : "";
    run.err = started.targets.err.empty() ? contentOf(started.errFile) : "";
    return run;
}

ToolRun runTool(const std::vector<std::string>& args,
                const std::map<std::string, std::string>& environment,
                const std::filesystem::path& folder, const OutputTargets& targets) {
    return finishTool(startTool(args, environment, folder, targets));
}

}  // namespace quellar::cli::testing
