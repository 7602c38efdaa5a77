/*
 * Disables the acting controls and menu commands when a transfer starts and gives them back when
 * it finishes. lock() records exactly what it switched off, and unlock() works from that record
 * alone, so a control that was disabled for another reason stays disabled.
 */
#include "window/shell/transfer_lockout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

#include "window/board_link/board_link.h"
#include "window/form/menu_bar.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::shell {

namespace {

bool acts(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        // A read-only line only shows a value, so it keeps its normal look during the transfer.
        return !line->isReadOnly();
    }
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const widgets::SpinButton*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(widget) != nullptr ||
           qobject_cast<const QTabBar*>(widget) != nullptr;
}

// Where the focus goes back to. An arrow key in a group of choices checks the next choice, which
// starts its transfer, and only then moves the focus there, which finds the choice disabled: the
// focus follows the check, as it would have.
QWidget* focusAfterTransfer(QWidget* focus) {
    const auto* button = qobject_cast<const QAbstractButton*>(focus);
    // With the focus on choice A, an arrow key checks B and the transfer starts while A still has
    // the focus; afterwards A is unchecked and B is returned. A checked button, or one outside an
    // exclusive group, keeps the focus itself.
    if (button == nullptr || button->group() == nullptr || !button->group()->exclusive() ||
        button->isChecked()) {
        return focus;
    }
    QAbstractButton* checked = button->group()->checkedButton();
    return checked != nullptr ? checked : focus;
}

}  // namespace

// The pages and the menus are held by reference and must outlive this object.
TransferLockout::TransferLockout(board_link::BoardLink& board, QWidget& pages,
                                 const form::MenuBar& menus, QObject* parent)
    : QObject(parent), m_pages(pages), m_menus(menus) {
    connect(&board, &board_link::BoardLink::transferStarted, this, &TransferLockout::lock);
    connect(&board, &board_link::BoardLink::transferFinished, this, &TransferLockout::unlock);
}

void TransferLockout::lock() {
    // Taken before anything is disabled, because Qt moves the focus away from a widget that
    // becomes disabled.
    m_focus = QApplication::focusWidget();
    for (QWidget* widget : m_pages.findChildren<QWidget*>()) {
        // A scroll bar of a list or a text belongs to what it scrolls, which decides.
        if (acts(widget) && widget->isEnabled() &&
            (qobject_cast<QAbstractSlider*>(widget) == nullptr ||
             qobject_cast<QAbstractItemView*>(widget->parentWidget()) == nullptr)) {
            widget->setEnabled(false);
            // A child of a widget disabled here already reads as disabled, so it is not recorded
            // and comes back with its parent.
            m_disabled.emplace_back(widget);
        }
    }
    for (QMenu* menu : {m_menus.MF, m_menus.MB, m_menus.Msug}) {
        if (menu == nullptr) {
            continue;
        }
        for (QAction* action : menu->findChildren<QAction*>()) {
            // Entries that open a submenu stay enabled, as they start nothing themselves.
            if (action != m_menus.MFkilepes && action != m_menus.MBPortMonitor &&
                !action->isSeparator() && action->menu() == nullptr && action->isEnabled()) {
                action->setEnabled(false);
                m_disabledActions.emplace_back(action);
            }
        }
    }
}

void TransferLockout::unlock() {
    for (const QPointer<QWidget>& widget : m_disabled) {
        // The QPointer is null if the widget was deleted during the transfer.
        if (widget) {
            widget->setEnabled(true);
        }
    }
    for (const QPointer<QAction>& action : m_disabledActions) {
        if (action) {
            action->setEnabled(true);
        }
    }
    m_disabled.clear();
    m_disabledActions.clear();
    // Comes after the enabling, as a disabled widget cannot take the focus. In an inactive window
    // the focus is left alone.
    if (QWidget* focus = m_focus ? focusAfterTransfer(m_focus) : nullptr;
        focus != nullptr && focus->isEnabled() && focus->window()->isActiveWindow()) {
        focus->setFocus();
    }
    m_focus.clear();
}

}  // namespace quellar::window::shell
