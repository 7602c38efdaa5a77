#pragma once

#include <QObject>

#include "core/diagnostics/tick_grid.h"

class QSocketNotifier;

namespace quellar::window {

// `Timer1`, the clock of the step-pulse generator. Its ticks stand on a fixed grid of absolute
// deadlines kept by the kernel, so the step rate does not drift with the time each tick takes,
// and a tick the window thread was too busy for is dropped rather than made up in a burst that
// a motor could not follow. The kernel timer is watched on the window thread, so a tick runs
// between two handlers, never inside one.
class GeneratorTimer : public QObject {
    Q_OBJECT
  public:
    // Stopped, with the design interval of 100 ms.
    explicit GeneratorTimer(QObject* parent = nullptr);
    ~GeneratorTimer() override;

    int interval() const { return m_interval; }
    // Taken by the next start().
    void setInterval(int milliseconds) { m_interval = milliseconds; }
    bool isActive() const { return m_grid.running(); }
    void start();
    void stop();

    // Deadlines served and dropped since the last start.
    const diagnostics::TickCounts& counts() const { return m_grid.counts(); }

  signals:
    void timeout();

  private:
    void deliver();

    diagnostics::TickGrid m_grid;
    QSocketNotifier* m_notifier;
    int m_interval = 100;
};

}  // namespace quellar::window
