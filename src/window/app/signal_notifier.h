#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

namespace quellar::window {

// Brings SIGINT, SIGTERM and SIGHUP (Ctrl-C, kill, a closed terminal) to the window thread as
// the Qt signal `received`, so the program can switch the board off and store its settings
// before it ends instead of dying with motor coils energised. The handler only writes the
// signal's number into a pipe; the window thread reads it from the event loop. While an object
// lives these signals never end the process by themselves, so a second one during shutdown
// cannot cut the off commands short. One object at a time; the destructor restores the
// handlers it found.
class SignalNotifier : public QObject {
    Q_OBJECT
  public:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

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
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace quellar::window
