#pragma once

#include <QMainWindow>
#include <memory>

#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/params/motor_setup_page.h"

class QCloseEvent;
class QLabel;
class QTabWidget;

namespace quellar::window {

class BoardLink;
class DiagnosticsPages;
class Lifecycle;
class LinkHandlers;
class ParamsEditor;
class PortTools;
class SetupFileCommands;
class SpecialFunctionsBinding;
class TabStripHandlers;

// The one window of the program. It owns every control: the menu bar, the tab control with its
// four pages and the labels below it, and the behaviours bound to them.
class Lap : public QMainWindow {
    Q_OBJECT
  public:
    explicit Lap(Environment& environment, QWidget* parent = nullptr);
    ~Lap() override;

    // Start-up: runs once, before the window is first shown.
    void load();

    Environment& environment() { return m_environment; }
    SharedState& state() { return m_state; }
    const MenuBar& menus() const { return m_menus; }
    QTabWidget* tabs() const { return m_tabs; }
    MotorSetupPage& motorSetup() { return m_motorSetup; }
    ParamsEditor& params() { return *m_params; }
    SpecialFunctionsBinding& specialFunctions() { return *m_specialFunctions; }
    SetupFileCommands& setupFiles() { return *m_setupFiles; }
    BoardLink& boardLink() { return *m_boardLink; }
    LinkHandlers& link() { return *m_link; }
    DiagnosticsPages& diagnostics() { return *m_diagnostics; }
    PortTools& portTools() { return *m_portTools; }
    Lifecycle& lifecycle() { return *m_lifecycle; }

  protected:
    // Shutdown: the close cannot be refused.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildBottomLabels();

    Environment& m_environment;
    SharedState m_state;
    MenuBar m_menus;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_motorSetupCanvas = nullptr;
    QWidget* m_testCanvas = nullptr;
    QWidget* m_pcLinkCanvas = nullptr;
    QWidget* m_infoCanvas = nullptr;
    QLabel* m_Label13 = nullptr;  // the maker's web address
    MotorSetupPage m_motorSetup;
    std::unique_ptr<ParamsEditor> m_params;
    std::unique_ptr<SpecialFunctionsBinding> m_specialFunctions;
    std::unique_ptr<SetupFileCommands> m_setupFiles;
    BoardLink* m_boardLink = nullptr;  // a child of the window
    std::unique_ptr<DiagnosticsPages> m_diagnostics;
    std::unique_ptr<LinkHandlers> m_link;
    std::unique_ptr<TabStripHandlers> m_tabHandlers;
    std::unique_ptr<Lifecycle> m_lifecycle;
    // Last, so that its windows go first, while the board link is still there.
    std::unique_ptr<PortTools> m_portTools;
};

}  // namespace quellar::window
