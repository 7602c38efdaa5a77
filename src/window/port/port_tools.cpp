/*
 * Opens the port check and port monitor windows from the menu, building each at its first request
 * and reusing it afterwards.
 */
#include "window/port/port_tools.h"

#include <QAction>
#include <QWidget>

#include "window/form/menu_bar.h"
#include "window/port/port_check_window.h"
#include "window/port/port_monitor_window.h"
#include "window/port/wiring_walk.h"

namespace quellar::window {

namespace {

void bringUp(QWidget& window) {
    // show() does not restack a window that is already visible; the other two calls bring it
    // forward and ask for the focus.
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

PortTools::PortTools(Environment& environment, const MenuBar& menus, BoardLink& board,
                     port::SystemCalls& calls, QWidget* window)
    : m_environment(environment), m_board(board), m_calls(calls), m_window(window) {
    connect(menus.MBPortCheck, &QAction::triggered, this, [this] { MBPortCheck_Click(); });
    connect(menus.MBPortMonitor, &QAction::triggered, this, [this] { MBPortMonitor_Click(); });
}

PortTools::~PortTools() = default;

// The callback is stored as well as passed on. A check window that exists gets it here, and one
// built later gets it in portCheck(), so the order of the two does not matter.
void PortTools::setGeneratorStop(std::function<void()> stop) {
    m_stopGenerator = std::move(stop);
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

}  // namespace quellar::window
