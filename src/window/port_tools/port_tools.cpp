/*
 * Ties two menu actions to two windows, each built on first request and kept for later ones. The
 * generator stop is stored here as well as passed on, so it reaches the check window whether it is
 * set before or after that window is built.
 */
#include "window/port_tools/port_tools.h"

#include <QAction>
#include <QWidget>

#include "window/form/menu_bar.h"
#include "window/port_tools/port_check_window.h"
#include "window/port_tools/port_monitor_window.h"
#include "window/port_tools/wiring_walk.h"

namespace quellar::window::port_tools {

namespace {

// Showing a window that is already visible does not bring it forward, hence the other two calls.
void bringUp(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

PortTools::PortTools(form::Environment& environment, const form::MenuBar& menus,
                     board_link::BoardLink& board, port::SystemCalls& calls, QWidget* window)
    : m_environment(environment), m_board(board), m_calls(calls), m_window(window) {
    connect(menus.MBPortCheck, &QAction::triggered, this, [this] { MBPortCheck_Click(); });
    connect(menus.MBPortMonitor, &QAction::triggered, this, [this] { MBPortMonitor_Click(); });
}

// Defined here because the unique_ptr members need the complete window types, which the header
// only declares.
PortTools::~PortTools() = default;

void PortTools::setGeneratorStop(std::function<void()> stop) {
    m_stopGenerator = std::move(stop);
    // Does not build the window; portCheck() hands the stored function over when it does.
    if (m_portCheck) {
        m_portCheck->walk().setGeneratorStop(m_stopGenerator);
    }
}

void PortTools::MBPortCheck_Click() {
    bringUp(portCheck());
}

void PortTools::MBPortMonitor_Click() {
    bringUp(portMonitor());
}

PortCheckWindow& PortTools::portCheck() {
    if (!m_portCheck) {
        m_portCheck = std::make_unique<PortCheckWindow>(m_environment, m_board, m_calls, m_window);
        m_portCheck->walk().setGeneratorStop(m_stopGenerator);
    }
    return *m_portCheck;
}

PortMonitorWindow& PortTools::portMonitor() {
    if (!m_portMonitor) {
        m_portMonitor = std::make_unique<PortMonitorWindow>(m_environment, m_board, m_window);
    }
    return *m_portMonitor;
}

}  // namespace quellar::window::port_tools
