#include "window/shell/watchdog_report.h"

#include <unistd.h>

#include <string>

#include "window/board_link/board_link.h"

namespace quellar::window::shell {

WatchdogReport::WatchdogReport(int writeEnd, board_link::BoardLink& board,
                               port_survey::PortChoice backEnd, std::uint32_t openBase)
    : m_writeEnd(writeEnd), m_board(board), m_backEnd(std::move(backEnd)), m_openBase(openBase) {
    connect(&m_board, &board_link::BoardLink::targetChanged, this, &WatchdogReport::tell);
    send(watchdog::watchdogLanguageMessage(i18n::currentLanguage()));
    tell();
}

void WatchdogReport::send(const std::string& message) {
    if (m_writeEnd < 0) {
        return;
    }
    // One line is far below the pipe's atomic size, so the watchdog never sees half of one.
    [[maybe_unused]] const ssize_t written = ::write(m_writeEnd, message.data(), message.size());
}

void WatchdogReport::tell() {
    const watchdog::WatchedPort port{m_backEnd, m_openBase, m_board.selectedAddress(),
                                     m_board.revision()};
    if (port == m_told) {
        return;
    }
    m_told = port;
    send(watchdog::watchdogMessage(port));
}

}  // namespace quellar::window::shell
