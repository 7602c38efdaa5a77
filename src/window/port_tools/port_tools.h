#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace quellar::port {
class SystemCalls;
}  // namespace quellar::port

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::port_tools {

class PortCheckWindow;
class PortMonitorWindow;

// The two port windows of the menu "Beállítás": "Port ellenőrzés…" and "Port figyelő…". Each is
// made when first asked for and then shown again; both stay open beside the main window. They
// go before the board link does, so a wiring check still running still writes its end.
class PortTools : public QObject {
    Q_OBJECT
  public:
    PortTools(form::Environment& environment, const form::MenuBar& menus,
              board_link::BoardLink& board, port::SystemCalls& calls, QWidget* window);
    ~PortTools() override;

    // How the wiring check stops the step-pulse generator before it drives the lines.
    void setGeneratorStop(std::function<void()> stop);

    void MBPortCheck_Click();
    void MBPortMonitor_Click();

    PortCheckWindow& portCheck();
    PortMonitorWindow& portMonitor();

  private:
    form::Environment& m_environment;
    board_link::BoardLink& m_board;
    port::SystemCalls& m_calls;
    QWidget* m_window;
    std::function<void()> m_stopGenerator;
    std::unique_ptr<PortCheckWindow> m_portCheck;
    std::unique_ptr<PortMonitorWindow> m_portMonitor;
};

}  // namespace quellar::window::port_tools
