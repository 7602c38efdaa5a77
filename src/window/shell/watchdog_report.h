#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

#include "core/port_survey/port_choice.h"
#include "core/watchdog/watchdog.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::shell {

// Tells the watchdog (link/watchdog.h) the window's language, and keeps it told which port the
// window drives: the back-end opened at start-up, the address of the selected `LPT` item and the
// board revision, sent anew whenever the selection or the revision changes. A pipe that cannot be
// written (no watchdog, or it is gone) is let be: the window runs on without it.
class WatchdogReport : public QObject {
    Q_OBJECT
  public:
    WatchdogReport(int writeEnd, board_link::BoardLink& board, port_survey::PortChoice backEnd,
                   std::uint32_t openBase);

  private:
    void send(const std::string& message);
    void tell();

    int m_writeEnd;
    board_link::BoardLink& m_board;
    port_survey::PortChoice m_backEnd;
    std::uint32_t m_openBase;
    std::optional<watchdog::WatchedPort> m_told;
};

}  // namespace quellar::window::shell
