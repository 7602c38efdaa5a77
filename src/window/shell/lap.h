#pragma once

#include <QMainWindow>
#include <memory>

#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/motor_setup/motor_setup_page.h"

class QCloseEvent;
class QLabel;
class QTabWidget;

namespace quellar::window::board_link {
class BoardLink;
class LinkHandlers;
}  // namespace quellar::window::board_link

namespace quellar::window::motor_setup {
class ParamsEditor;
}  // namespace quellar::window::motor_setup

namespace quellar::window::port_tools {
class PortTools;
}  // namespace quellar::window::port_tools

namespace quellar::window::setup_files {
class SetupFileCommands;
}  // namespace quellar::window::setup_files

namespace quellar::window::test_pages {
class DiagnosticsPages;
class SpecialFunctionsBinding;
}  // namespace quellar::window::test_pages

namespace quellar::window::shell {

class Lifecycle;
class TabStripHandlers;
class TransferLockout;

// The one window of the program. It owns every control: the menu bar, the tab control with its
// four pages and the labels below it, and the behaviours bound to them.
class Lap : public QMainWindow {
    Q_OBJECT
  public:
    explicit Lap(form::Environment& environment, QWidget* parent = nullptr);
    ~Lap() override;

    // Start-up: runs once, before the window is first shown.
    void load();

    form::Environment& environment() { return m_environment; }
    form::SharedState& state() { return m_state; }
    const form::MenuBar& menus() const { return m_menus; }
    QTabWidget* tabs() const { return m_tabs; }
    motor_setup::MotorSetupPage& motorSetup() { return m_motorSetup; }
    motor_setup::ParamsEditor& params() { return *m_params; }
    test_pages::SpecialFunctionsBinding& specialFunctions() { return *m_specialFunctions; }
    setup_files::SetupFileCommands& setupFiles() { return *m_setupFiles; }
    board_link::BoardLink& boardLink() { return *m_boardLink; }
    board_link::LinkHandlers& link() { return *m_link; }
    test_pages::DiagnosticsPages& diagnostics() { return *m_diagnostics; }
    port_tools::PortTools& portTools() { return *m_portTools; }
    Lifecycle& lifecycle() { return *m_lifecycle; }

  protected:
    // Shutdown: the close cannot be refused; during a transfer it comes once the transfer has
    // ended.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildBottomLabels();

    form::Environment& m_environment;
    form::SharedState m_state;
    form::MenuBar m_menus;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_motorSetupCanvas = nullptr;
    QWidget* m_testCanvas = nullptr;
    QWidget* m_pcLinkCanvas = nullptr;
    QWidget* m_infoCanvas = nullptr;
    QLabel* m_Label13 = nullptr;  // the maker's web address
    motor_setup::MotorSetupPage m_motorSetup;
    std::unique_ptr<motor_setup::ParamsEditor> m_params;
    std::unique_ptr<test_pages::SpecialFunctionsBinding> m_specialFunctions;
    std::unique_ptr<setup_files::SetupFileCommands> m_setupFiles;
    board_link::BoardLink* m_boardLink = nullptr;  // a child of the window
    std::unique_ptr<test_pages::DiagnosticsPages> m_diagnostics;
    std::unique_ptr<board_link::LinkHandlers> m_link;
    std::unique_ptr<TabStripHandlers> m_tabHandlers;
    std::unique_ptr<Lifecycle> m_lifecycle;
    std::unique_ptr<TransferLockout> m_lockout;
    // Last, so that its windows go first, while the board link is still there.
    std::unique_ptr<port_tools::PortTools> m_portTools;
};

}  // namespace quellar::window::shell
