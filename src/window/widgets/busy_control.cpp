#include "window/widgets/busy_control.h"

namespace quellar::window::widgets {

BusyControl::BusyControl(QWidget* control)
    : m_control(control), m_hadFocus(isFocusOfItsWindow(control)) {
    control->setEnabled(false);
}

BusyControl::~BusyControl() {
    if (m_control.isNull()) {
        return;
    }
    // Enabling comes first: a disabled widget does not accept the focus.
    m_control->setEnabled(true);
    if (m_hadFocus) {
        m_control->setFocus(Qt::OtherFocusReason);
    }
}

bool isFocusOfItsWindow(const QWidget* control) {
    return control->window()->focusWidget() == control;
}

}  // namespace quellar::window::widgets
