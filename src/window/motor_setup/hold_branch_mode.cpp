#include "window/motor_setup/hold_branch_mode.h"

#include <QAction>

#include "window/form/menu_bar.h"
#include "window/motor_setup/derived_figures.h"

namespace quellar::window::motor_setup {

HoldBranchMode::HoldBranchMode(const form::MenuBar& menus, DerivedFigures& figures)
    : m_menus(menus), m_figures(figures) {}

bool HoldBranchMode::isConstant() const {
    return m_menus.MBTallando->isChecked();
}

// A triggered menu item has already toggled its own mark; both marks are set as they must be.
void HoldBranchMode::MBTallando_Click() {
    m_menus.MBTallando->setChecked(true);
    m_menus.MBTValtozo->setChecked(false);
    m_figures.holdBranchRefresh();
}

void HoldBranchMode::MBTValtozo_Click() {
    m_menus.MBTallando->setChecked(false);
    m_menus.MBTValtozo->setChecked(true);
}

}  // namespace quellar::window::motor_setup
