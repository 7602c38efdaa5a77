#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "exit_rig.h"
#include "window_process.h"

// The real window started by a parent that ignores SIGCHLD, which exec hands on: where it stayed
// so, the kernel would reap a dead watchdog itself, the window would never collect it, and the
// process descriptor it watches would keep waking it. A killed watchdog is still told with how it
// ended and replaced at once, and the window is idle afterwards.
namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;

// The processor time `pid` has had, user and system, from /proc/PID/stat.
std::chrono::nanoseconds processorTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: the state (field 3) up to utime (14) and stime (15).
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) {
        fields >> skipped;
    }
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return std::chrono::nanoseconds((user + system) * 1000000000LL / ::sysconf(_SC_CLK_TCK));
}

TEST(ChildSignalIgnored, AKilledWatchdogIsReplacedAndTheWindowStaysIdle) {
    // The watchdog outlives the window; as its subreaper the test sees it end.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    WindowRun run("idle", {}, {}, std::nullopt, [] {
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        return ::sigaction(SIGCHLD, &ignored, nullptr) == 0;
    });
    ASSERT_TRUE(run.ready()) << run.errors();
    const pid_t window = run.window().pid();
    const pid_t first = run.watchdog();
    const Clock::time_point killed = Clock::now();
    ::kill(first, SIGKILL);
    // The window starts the new one within 0.5 s; 5 s leaves room for a loaded machine.
    while ((run.refreshWatchdog() == first || run.watchdog() == 0) && Clock::now() - killed < 5s) {
        std::this_thread::sleep_for(1ms);
    }
    const auto replacedAfter = Clock::now() - killed;
    ASSERT_NE(run.watchdog(), first) << "the killed watchdog was not replaced";
    ASSERT_NE(run.watchdog(), 0) << "the killed watchdog was not replaced";
    std::printf("new watchdog after %.1f ms\n", milliseconds(replacedAfter));
    // Told from the window's event loop, through its error output's own thread.
    while (run.errors().find("váratlanul leállt (SIGKILL)") == std::string::npos &&
           Clock::now() - killed < 5s) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_NE(run.errors().find("váratlanul leállt (SIGKILL)"), std::string::npos) << run.errors();

    const std::chrono::nanoseconds usedBefore = processorTime(window);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(1s);
    const double share = std::chrono::duration<double>(processorTime(window) - usedBefore) /
                         std::chrono::duration<double>(Clock::now() - from);
    std::printf("window's processor share over 1 s afterwards: %.1f %%\n", 100 * share);
    EXPECT_LT(share, 0.3) << "the window is busy";

    ::kill(window, SIGTERM);
    const Outcome outcome = run.finish(Clock::now());
    ASSERT_TRUE(outcome.status) << "the window did not end";
    EXPECT_TRUE(WIFEXITED(*outcome.status) && WEXITSTATUS(*outcome.status) == 0)
        << "wait status " << *outcome.status << "\n"
        << run.errors();
    EXPECT_TRUE(outcome.watchdogEnded) << "the watchdog is still running";
}

}  // namespace
}  // namespace quellar::exit_testing
