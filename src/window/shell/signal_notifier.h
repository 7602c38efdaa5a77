#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace quellar::window::shell {

// Brings every signal that would end the process without being a fault of its own (Ctrl-C,
// kill, a closed terminal, SIGQUIT, the user signals, timer and limit signals, a power failure)
// to the window thread as the Qt signal `received`, so the program can switch the board off and
// store its settings before it ends instead of dying with motor coils energised. The handler
// only writes the signal's number into a pipe; the window thread reads it from the event loop.
// While an object lives these signals never end the process by themselves, so a second one
// during shutdown cannot cut the off commands short, and SIGPIPE is ignored: a write to a pipe
// or socket whose reader went away fails with EPIPE instead of killing the window. A fault
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) still ends the process; the watchdog switches the
// board off then. One object at a time; the destructor restores the handlers it found.
class SignalNotifier : public QObject {
    Q_OBJECT
  public:
    static constexpr std::array kSignals{SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                         SIGXFSZ, SIGPWR,  SIGSTKFLT, SIGIO};

    explicit SignalNotifier(QObject* parent = nullptr);
    ~SignalNotifier() override;
    SignalNotifier(const SignalNotifier&) = delete;
    SignalNotifier& operator=(const SignalNotifier&) = delete;

    // False when the pipe or a handler could not be set up; the signals then keep their
    // previous handling.
    bool active() const { return m_active; }

  signals:
    void received(int signalNumber);

  private:
    void drain();

    bool m_active = false;
    std::array<int, 2> m_pipe{-1, -1};
    std::array<struct sigaction, kSignals.size()> m_previous{};
    struct sigaction m_previousPipe {};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace quellar::window::shell
