#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/diagnostics/tick_source.h"

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::test_pages {

// `Timer1`, the clock of the step-pulse generator. Its ticks stand on a fixed grid of absolute
// deadlines kept by the kernel, so the step rate does not drift with the time each tick takes,
// and a tick that came too late is dropped rather than made up in a burst that a motor could not
// follow. The ticks run on a timing thread of their own (see diagnostics::TickThread), at
// real-time priority where the system grants it, so that a busy window delays no step; `tick`
// must therefore be safe to call from that thread. stop() returns once no tick runs.
class GeneratorTimer : public QObject {
    Q_OBJECT
  public:
    // Stopped, with the design interval of 100 ms. Without an environment the ticks come from a
    // timing thread at the priority the kernel gives without asking.
    explicit GeneratorTimer(QObject* parent = nullptr,
                            const form::Environment* environment = nullptr,
                            std::function<void()> tick = {});
    ~GeneratorTimer() override;

    int interval() const { return m_interval; }
    // Taken by the next start().
    void setInterval(int milliseconds) { m_interval = milliseconds; }
    bool isActive() const { return m_source->running(); }
    void start();
    void stop();

    // Deadlines served and dropped in the last run; read once it is stopped.
    const diagnostics::TickCounts& counts() const { return m_source->counts(); }

  private:
    std::unique_ptr<diagnostics::TickSource> m_source;
    std::function<void()> m_tick;
    int m_interval = 100;
};

}  // namespace quellar::window::test_pages
