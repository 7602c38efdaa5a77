#include "core/watchdog/watchdog_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "core/port/system_calls.h"
#include "core/watchdog/watchdog.h"

namespace quellar::watchdog {

namespace {

// The window handles these and then either tells "done" or dies; either way the pipe says so.
constexpr std::array kLeftToTheWindow{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                      SIGUSR2, SIGALRM, SIGPIPE, SIGPWR};

[[noreturn]] void beWatchdog(int readEnd) {
    for (const int signal : kLeftToTheWindow) {
        std::signal(signal, SIG_IGN);
    }
    prctl(PR_SET_NAME, "quellar-watch", 0, 0, 0);
    // Nothing of the window's stays open here: a reader of its output sees the end when the
    // window ends, and a file or device it held is released with it.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
    }
    for (int descriptor = STDERR_FILENO + 1; descriptor < readEnd; ++descriptor) {
        ::close(descriptor);
    }
    ::close_range(static_cast<unsigned>(readEnd) + 1, ~0U, 0);
    ::_exit(runWatchdog(readEnd, port::systemCalls()));
}

}  // namespace

int startWatchdog() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[1]);
        beWatchdog(ends[0]);
    }
    ::close(ends[0]);
    if (child < 0) {
        ::close(ends[1]);
        return -1;
    }
    return ends[1];
}

void tellWatchdogDone(int writeEnd) {
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(writeEnd, kWatchdogDone.data(), kWatchdogDone.size());
    }
}

}  // namespace quellar::watchdog
