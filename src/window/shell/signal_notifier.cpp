/*
 * Signals cross from handler context to the event loop through a non-blocking pipe: the handler
 * writes one byte, the socket notifier wakes, and drain() emits one `received` for each byte. The
 * write end sits in a global because a handler has no object to ask.
 */
#include "window/shell/signal_notifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>

namespace quellar::window::shell {
namespace {

// The write end of the pipe, for the handler. Set before the handlers are installed and cleared
// after they are removed.
volatile std::sig_atomic_t g_writeEnd = -1;

void forwardSignal(int signalNumber) {
    // The handler may interrupt code between a failed call and its look at errno, so the value is
    // put back at the end.
    const int savedErrno = errno;
    const int writeEnd = g_writeEnd;
    if (writeEnd >= 0) {
        const auto byte = static_cast<std::uint8_t>(signalNumber);
        // A full pipe already holds a signal that will be seen; nothing more to do then.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

SignalNotifier::SignalNotifier(QObject* parent) : QObject(parent) {
    // O_NONBLOCK keeps the handler from hanging on a full pipe and lets the loop in drain() end
    // once the pipe is empty.
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe = {-1, -1};
        return;
    }
    g_writeEnd = m_pipe[1];

    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &m_previous[i]) != 0) {
            // Handlers already installed are taken back. m_active stays false, so the destructor
            // restores nothing a second time and only closes the pipe.
            for (std::size_t undo = 0; undo < i; ++undo) {
                ::sigaction(kSignals[undo], &m_previous[undo], nullptr);
            }
            return;
        }
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &m_previousPipe);
    m_active = true;

    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalNotifier::drain);
}

SignalNotifier::~SignalNotifier() {
    if (m_active) {
        // The old handlers return before the pipe closes; otherwise a late signal could write into
        // a descriptor number reused by another file.
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
        }
        ::sigaction(SIGPIPE, &m_previousPipe, nullptr);
    }
    g_writeEnd = -1;
    m_notifier.reset();
    for (const int end : m_pipe) {
        if (end >= 0) {
            ::close(end);
        }
    }
}

void SignalNotifier::drain() {
    std::uint8_t bytes[16];
    ssize_t count = 0;
    while ((count = ::read(m_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            // The byte is the signal's number: SIGTERM arrives as 15.
            emit received(bytes[i]);
        }
    }
}

}  // namespace quellar::window::shell
