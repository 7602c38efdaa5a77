// The window's watchdog: started, kept told which port and addresses to switch off, and started
// anew when it dies.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/port_survey/port_choice.h"
#include "core/watchdog/watchdog.h"
#include "core/watchdog/watchdog_process.h"

class QSocketNotifier;
class QTimer;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::shell {

// Starts the watchdog (core/watchdog) and keeps it told the window's language, the back-end
// opened at start-up, the board revision and every data address selected or written this run,
// the whole of it in every message, so a message the watchdog has not read yet is made good by
// the next. The pipe never blocks the window: a message that finds it full waits until there is
// room, and later changes are merged into it. A watchdog that dies (killed, or it failed) is
// noticed at once through its process descriptor, the operator is told through `tell`, and a
// new one is started and told everything. A stopped watchdog (SIGSTOP) is not waited for: the
// window's own off at shutdown never depends on it, and done() continues it.
class WatchdogReport : public QObject {
    Q_OBJECT
  public:
    using Start = std::function<watchdog::WatchdogProcess()>;

    WatchdogReport(board_link::BoardLink& board, port_survey::PortChoice backEnd,
                   std::uint32_t openBase, Start start, std::function<void(const QString&)> tell);
    ~WatchdogReport() override;

    // The orderly end: the watchdog ends without writing, and is no longer kept.
    void done();
    const watchdog::WatchdogProcess& process() const { return m_process; }

  private:
    void startWatching();
    void watchdogEnded();
    void tellWatchdog();
    void send();

    board_link::BoardLink& m_board;
    port_survey::PortChoice m_backEnd;
    std::uint32_t m_openBase;
    Start m_start;
    std::function<void(const QString&)> m_tell;
    watchdog::WatchdogProcess m_process;
    int m_processDescriptor = -1;
    std::unique_ptr<QSocketNotifier> m_ended;
    std::unique_ptr<QTimer> m_endPoll;
    std::unique_ptr<QSocketNotifier> m_room;
    std::set<std::uint32_t> m_addresses;
    std::string m_unsent;
    std::optional<watchdog::WatchedPort> m_told;
    bool m_done = false;
};

}  // namespace quellar::window::shell
