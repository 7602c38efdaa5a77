#pragma once

#include <QMainWindow>
#include <memory>

#include "app/environment.h"
#include "app/menu_bar.h"
#include "app/shared_state.h"

class QLabel;
class QTabWidget;

namespace quellar::window {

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
};

}  // namespace quellar::window
