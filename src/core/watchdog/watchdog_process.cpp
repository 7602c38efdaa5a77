#include "core/watchdog/watchdog_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "core/port/system_calls.h"
#include "core/watchdog/watchdog.h"

namespace quellar::watchdog {

namespace {

// Where the descriptors land in the watchdog, as its arguments name them.
constexpr int kPipeInWatchdog = 3;
constexpr int kLockInWatchdog = 4;
constexpr int kReadyInWatchdog = 5;
// Where the child tells why its exec failed; the exec closes it when it succeeds.
constexpr int kExecFailureInChild = 6;
// Above what the fork's child rearranges, so that no copy overwrites another.
constexpr int kAboveRearranged = 10;

// Every signal that ends a process by default and is not a fault of its own: whatever the
// window or a logout meant by them, the watchdog's end comes by the pipe. The terminal's stop
// signals are ignored as well. SIGALRM is the claim's deadline (watchdog.cpp).
constexpr std::array kIgnored{SIGHUP,  SIGINT,    SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2,
                              SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,
                              SIGIO,   SIGSTKFLT, SIGTSTP, SIGTTIN, SIGTTOU};

constexpr const char* kWatchdogName = "quellar-watch";

// How long the end waits for a full pipe to take "done".
constexpr int kDonePatienceMs = 200;

// Every descriptor of `descriptors` that is open (not -1).
void closeAll(std::initializer_list<int> descriptors) {
    for (const int descriptor : descriptors) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

void becomeWatchdog() {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : kIgnored) {
        std::signal(signal, SIG_IGN);
    }
    prctl(PR_SET_NAME, kWatchdogName, 0, 0, 0);
}

}  // namespace

WatchdogProcess startWatchdog(int portLock, const std::string& executable,
                              std::chrono::milliseconds patience) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    // Its write end goes to the watchdog alone; the read end sees the end of file once the
    // watchdog has closed it.
    int ready[2] = {-1, -1};
    if (patience > std::chrono::milliseconds::zero() && ::pipe2(ready, O_CLOEXEC) != 0) {
        ready[0] = ready[1] = -1;
    }
    // A child whose exec failed ends at once; taken for a watchdog, its death would be told as
    // one and a new one started, again and again. It writes the exec's error here instead.
    int execFailure[2];
    if (::pipe2(execFailure, O_CLOEXEC) != 0) {
        closeAll({ends[0], ends[1], ready[0], ready[1]});
        return {};
    }
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    // Everything the child needs is made before the fork: after it, a process with threads may
    // only make calls that take no lock.
    std::string pipeText = std::to_string(kPipeInWatchdog);
    std::string lockText = portLock >= 0 ? std::to_string(kLockInWatchdog) : "-";
    std::string argument = kWatchdogArgument;
    std::string path = executable;
    // The name ps and pgrep show, whatever the executable is called.
    std::string name = kWatchdogName;
    std::string readyText = std::to_string(kReadyInWatchdog);
    std::array<char*, 6> argv{name.data(),
                              argument.data(),
                              pipeText.data(),
                              lockText.data(),
                              ready[1] >= 0 ? readyText.data() : nullptr,
                              nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        const int pipeCopy = ::fcntl(ends[0], F_DUPFD_CLOEXEC, kAboveRearranged);
        const int lockCopy =
            portLock >= 0 ? ::fcntl(portLock, F_DUPFD_CLOEXEC, kAboveRearranged) : -1;
        const int readyCopy =
            ready[1] >= 0 ? ::fcntl(ready[1], F_DUPFD_CLOEXEC, kAboveRearranged) : -1;
        const int failureCopy = ::fcntl(execFailure[1], F_DUPFD_CLOEXEC, kAboveRearranged);
        // Nothing of the program's stays open here but the pipe, the lock and the error
        // output: a reader of its output sees the end when the program ends, and a file or
        // device it held is released with it.
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
        }
        ::dup2(pipeCopy, kPipeInWatchdog);
        if (lockCopy >= 0) {
            ::dup2(lockCopy, kLockInWatchdog);
        }
        if (readyCopy >= 0) {
            ::dup2(readyCopy, kReadyInWatchdog);
        }
        if (failureCopy < 0 || ::dup3(failureCopy, kExecFailureInChild, O_CLOEXEC) < 0) {
            ::close(kExecFailureInChild);
        }
        ::close_range(kExecFailureInChild + 1, ~0U, 0);
        ::execv(path.c_str(), argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t told = ::write(kExecFailureInChild, &error, sizeof error);
        ::_exit(127);
    }
    closeAll({ends[0], ready[1], execFailure[1]});
    // The end of file once the exec has succeeded (or the child died before it), the error
    // when it failed: then there is no watchdog, and the child is collected at once.
    int execError = 0;
    ssize_t told = -1;
    if (child > 0) {
        while ((told = ::read(execFailure[0], &execError, sizeof execError)) < 0 &&
               errno == EINTR) {
        }
    }
    ::close(execFailure[0]);
    if (child < 0 || told == static_cast<ssize_t>(sizeof execError)) {
        if (child > 0) {
            while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        closeAll({ends[1], ready[0]});
        return {};
    }
    if (ready[0] >= 0) {
        // The end of file, or the patience's end: a watchdog that never listens is no reason to
        // keep the board waiting.
        pollfd listening{ready[0], POLLIN, 0};
        while (::poll(&listening, 1, static_cast<int>(patience.count())) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
    }
    return {child, ends[1]};
}

void tellWatchdogDone(const WatchdogProcess& watchdog) {
    if (!watchdog.started()) {
        return;
    }
    ::kill(watchdog.pid, SIGCONT);
    for (;;) {
        const ssize_t written =
            ::write(watchdog.writeEnd, kWatchdogDone.data(), kWatchdogDone.size());
        if (written >= 0 || (errno != EAGAIN && errno != EINTR)) {
            return;
        }
        pollfd room{watchdog.writeEnd, POLLOUT, 0};
        if (errno == EAGAIN && ::poll(&room, 1, kDonePatienceMs) <= 0) {
            return;
        }
    }
}

std::optional<int> runIfWatchdog(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != kWatchdogArgument) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long pipe = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || pipe < 0) {
        return EXIT_FAILURE;
    }
    becomeWatchdog();
    if (argc > 4) {
        // Started up: from here on it only waits on its pipe.
        ::close(kReadyInWatchdog);
    }
    return runWatchdog(static_cast<int>(pipe), port::systemCalls());
}

void resetChildSignal() {
    std::signal(SIGCHLD, SIG_DFL);
}

}  // namespace quellar::watchdog
