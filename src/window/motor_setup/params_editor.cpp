/*
 * Builds the four parts of the parameter editor and connects the page's controls and four menu
 * actions to them. Each handler only forwards to one part, passing the index of its control where
 * there is one. The connections name this object as their context, so Qt drops them when it is
 * destroyed.
 */
#include "window/motor_setup/params_editor.h"

#include <QAction>
#include <QLineEdit>

#include "window/form/menu_bar.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::motor_setup {

// Members are initialised in the order the class declares them, so m_figures already exists when
// m_holdMode, m_spins and m_edition receive it. Keep that order in the header.
ParamsEditor::ParamsEditor(MotorSetupPage& page, const form::MenuBar& menus,
                           form::SharedState& state, form::Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      m_figures(page, menus, state),
      m_holdMode(menus, m_figures),
      m_spins(page, state, m_figures, m_holdMode, dialogs),
      m_edition(page, menus, state, m_figures, dialogs) {
    connectHandlers(page, menus);
}

void ParamsEditor::connectHandlers(MotorSetupPage& page, const form::MenuBar& menus) {
    for (int i = 0; i < params::kValueCount; ++i) {
        widgets::SpinButton* spin = page.FolLe[static_cast<std::size_t>(i)];
        // i is captured by value: each lambda keeps the index of its own button after the loop has
        // ended.
        connect(spin, &widgets::SpinButton::valueChanged, this,
                [this, i] { m_spins.FolLe_Change(i); });
        connect(spin, &widgets::SpinButton::steppedUp, this,
                [this, i] { m_spins.FolLe_StepUp(i); });
        connect(spin, &widgets::SpinButton::steppedDown, this,
                [this, i] { m_spins.FolLe_StepDown(i); });
    }
    // Only the T2 boxes (indexes 6..8) have a change handler of their own.
    for (int i = 6; i <= 8; ++i) {
        connect(page.valueBox[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this,
                [this, i] { m_spins.T2_Change(i); });
    }
    connect(menus.MBTallando, &QAction::triggered, this, [this] { m_holdMode.MBTallando_Click(); });
    connect(menus.MBTValtozo, &QAction::triggered, this, [this] { m_holdMode.MBTValtozo_Click(); });
    connect(menus.MBKVorel, &QAction::triggered, this, [this] { m_edition.MBKVorel_Click(); });
    connect(menus.MBKTamax, &QAction::triggered, this, [this] { m_edition.MBKTamax_Click(); });
}

}  // namespace quellar::window::motor_setup
