#include "core/session/open_session.h"

#include <unistd.h>

#include <utility>

#include "core/watchdog/watchdog_process.h"

namespace quellar::session {

namespace {

bool isPpdev(const port_survey::PortChoice& choice) {
    return choice.kind == port_survey::PortChoice::Kind::Ppdev;
}

// A ppdev write that another program's claim holds up in the kernel is seen on the watch while
// the transfer waits; the other back-ends reach no board that a slow write would cut short.
std::unique_ptr<port::Port> watchedIfPpdev(std::unique_ptr<port::Port> port, bool ppdev,
                                           port::StallWatch& watch) {
    if (!ppdev) {
        return port;
    }
    return std::make_unique<port::StallWatchedPort>(std::move(port), watch);
}

}  // namespace

OpenedSession::OpenedSession(OpenedPort port, const SessionOptions& options)
    : m_backEnd(port.opened),
      m_lock(std::move(port.lock)),
      m_stallWatch(options.clock),
      m_processes(options.processRoot),
      m_recorder(watchedIfPpdev(std::move(port.backEnd), isPpdev(m_backEnd), m_stallWatch),
                 options.clock) {
    m_session = std::make_unique<BoardSession>(SessionSetup{
        .port = m_recorder,
        .clock = options.clock,
        .recorder = &m_recorder,
        .realtime = options.realtime,
        .stallWatch = stallWatch(),
        .waiters = [this] { return waiters(); },
        .startThread = options.startThread,
    });
    if (options.watchdog) {
        // The watchdog is the program's own executable in its watchdog mode, holding the port's
        // lock with the program, so that nobody else takes the port before the off.
        m_session->startWatchdog(
            [lock = m_lock ? m_lock->descriptor() : -1, executable = options.watchdogExecutable,
             patience = options.watchdogPatience] {
                return watchdog::startWatchdog(lock, executable, patience);
            },
            {m_backEnd, port.base, {}, options.revision});
    }
}

const port::StallWatch* OpenedSession::stallWatch() const {
    return isPpdev(m_backEnd) ? &m_stallWatch : nullptr;
}

port::PortWaiters OpenedSession::waiters() {
    if (!isPpdev(m_backEnd)) {
        return {};
    }
    return port::portWaiters(m_processes, m_backEnd.device, ::getpid());
}

std::unique_ptr<OpenedSession> openSession(OpenedPort port, const SessionOptions& options) {
    return std::make_unique<OpenedSession>(std::move(port), options);
}

}  // namespace quellar::session
