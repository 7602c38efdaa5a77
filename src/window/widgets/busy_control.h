#pragma once

#include <QPointer>
#include <QWidget>

namespace quellar::window::widgets {

// Disables a control for the length of a step it started (a send, a transfer, a question) and
// enables it again at the end of the scope. Qt hands the focus of a control it disables to the
// next one in the Tab chain, where the operator's next Space would press a control he never
// chose (the stop beside a step button); a control that had the focus gets it back with its
// enabling.
class BusyControl {
  public:
    explicit BusyControl(QWidget* control);
    ~BusyControl();
    BusyControl(const BusyControl&) = delete;
    BusyControl& operator=(const BusyControl&) = delete;

  private:
    QPointer<QWidget> m_control;
    bool m_hadFocus = false;
};

// Whether the control is the one its window gives the keys to, active window or not (Qt moves
// that focus, too, when it disables the control).
bool isFocusOfItsWindow(const QWidget* control);

}  // namespace quellar::window::widgets
