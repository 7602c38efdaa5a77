#include "core/session/watchdog_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/i18n/language.h"

namespace quellar::session {

namespace {

// Where the kernel gives no process descriptor (before Linux 5.3), the watchdog is looked at
// this often instead.
constexpr int kEndPollMs = 100;

int processDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

std::string endOf(int status) {
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return std::string("SIG") + (name != nullptr ? name : "?");
    }
    return i18n::filledIn(i18n::translate("Quellar", "kilépési kód: %1"),
                          {std::to_string(WEXITSTATUS(status))});
}

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

}  // namespace

WatchdogKeeper::WatchdogKeeper(Start starter, Tell tell)
    : m_start(std::move(starter)), m_tell(std::move(tell)) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wake[0] = m_wake[1] = -1;
    }
    {
        const std::lock_guard held(m_lock);
        startWatchdog();
    }
    if (!running() && m_tell) {
        m_tell(WatchdogUnstartable{});
    }
    m_thread = std::thread([this] { keep(); });
}

WatchdogKeeper::~WatchdogKeeper() {
    {
        const std::lock_guard held(m_lock);
        m_ending = true;
    }
    if (m_wake[1] >= 0) {
        [[maybe_unused]] const ssize_t woken = ::write(m_wake[1], "x", 1);
    }
    m_thread.join();
    closeIfOpen(m_processDescriptor);
    closeIfOpen(m_process.writeEnd);
    closeIfOpen(m_wake[0]);
    closeIfOpen(m_wake[1]);
}

void WatchdogKeeper::startWatchdog() {
    m_process = m_start ? m_start() : watchdog::WatchdogProcess{};
    m_processDescriptor = m_process.started() ? processDescriptor(m_process.pid) : -1;
    m_unsent.clear();
    if (m_told) {
        // The new watchdog knows nothing yet: the whole state once more.
        m_unsent = watchdog::watchdogLanguageMessage(i18n::currentLanguage()) +
                   watchdog::watchdogMessage(*m_told);
        sendPending();
    }
}

bool WatchdogKeeper::running() const {
    const std::lock_guard held(m_lock);
    return m_process.started() && !m_done;
}

pid_t WatchdogKeeper::pid() const {
    const std::lock_guard held(m_lock);
    return m_process.pid;
}

void WatchdogKeeper::watch(const watchdog::WatchedPort& port) {
    const std::lock_guard held(m_lock);
    if (port == m_told || m_done) {
        return;
    }
    m_told = port;
    // The whole state in one message, far below the pipe's atomic size: it goes in whole or not
    // at all, and the one still waiting is replaced.
    m_unsent = watchdog::watchdogLanguageMessage(i18n::currentLanguage()) +
               watchdog::watchdogMessage(port);
    sendPending();
    if (!m_unsent.empty() && m_wake[1] >= 0) {
        [[maybe_unused]] const ssize_t woken = ::write(m_wake[1], "x", 1);
    }
}

void WatchdogKeeper::sendPending() {
    if (m_unsent.empty() || !m_process.started()) {
        return;
    }
    const ssize_t written = ::write(m_process.writeEnd, m_unsent.data(), m_unsent.size());
    if (written == static_cast<ssize_t>(m_unsent.size()) || (written < 0 && errno != EAGAIN)) {
        // Sent, or the pipe is gone: the process descriptor tells, and a new watchdog is told
        // everything.
        m_unsent.clear();
    }
}

void WatchdogKeeper::done() {
    const std::lock_guard held(m_lock);
    if (m_done) {
        return;
    }
    m_done = true;
    watchdog::tellWatchdogDone(m_process);
}

void WatchdogKeeper::keep() {
    for (;;) {
        std::array<pollfd, 3> watched{};
        nfds_t count = 0;
        bool polled = false;
        {
            const std::lock_guard held(m_lock);
            if (m_ending) {
                return;
            }
            watched[count++] = {.fd = m_wake[0], .events = POLLIN, .revents = 0};
            if (m_process.started() && !m_done) {
                polled = m_processDescriptor < 0;
                if (m_processDescriptor >= 0) {
                    watched[count++] = {.fd = m_processDescriptor, .events = POLLIN, .revents = 0};
                }
                if (!m_unsent.empty()) {
                    watched[count++] = {.fd = m_process.writeEnd, .events = POLLOUT, .revents = 0};
                }
            }
        }
        // Without a wake pipe (no descriptor was left for one) the end is looked for as often.
        ::poll(watched.data(), count, polled || m_wake[0] < 0 ? kEndPollMs : -1);
        if ((watched[0].revents & POLLIN) != 0) {
            std::array<char, 64> drained{};
            while (::read(m_wake[0], drained.data(), drained.size()) > 0) {
            }
        }
        reap();
    }
}

void WatchdogKeeper::reap() {
    std::optional<Event> told;
    {
        const std::lock_guard held(m_lock);
        if (m_ending || m_done || !m_process.started()) {
            return;
        }
        sendPending();
        int status = 0;
        const pid_t reaped = ::waitpid(m_process.pid, &status, WNOHANG);
        // ECHILD: somebody reaped it for us (SIGCHLD ignored after all); it is gone all the same.
        if (reaped == 0 || (reaped < 0 && errno != ECHILD)) {
            return;
        }
        const std::string how = reaped == m_process.pid
                                    ? endOf(status)
                                    : i18n::translate("Quellar", "ismeretlen módon");
        closeIfOpen(m_processDescriptor);
        closeIfOpen(m_process.writeEnd);
        startWatchdog();
        told = WatchdogDied{.how = how, .deaths = ++m_deaths, .replaced = m_process.started()};
    }
    if (m_tell) {
        m_tell(*told);
    }
}

}  // namespace quellar::session
