#pragma once

#include <QList>
#include <QString>

class QButtonGroup;
class QWidget;

namespace quellar::window::form {

// Chains the controls for the Tab key in the order given, starting at the place the first one
// already has in the window's chain; Shift+Tab walks it back. A control that is disabled or
// hidden at the moment is passed by, so a chain may list controls that are enabled only at
// times (the jog buttons, the "+" terminals).
void setTabChain(const QList<QWidget*>& controls);

// Tab enters the option group at its selected option, wherever the selection moves; the arrow
// keys then move within the group.
void tabStopOnSelectedOption(QButtonGroup* group);

// A box that only shows a value: a click still focuses it, to select and copy the text, but Tab
// passes it by. The control beside it carries the same value for the keyboard.
void keepOutOfTabChain(QWidget* control);

// Ties the caption label named `labelName` on `page` to `control`, so that a screen reader
// announces the caption with the control. The captions carry no "&", so this adds no shortcut.
void tieCaption(QWidget* page, const QString& labelName, QWidget* control);

}  // namespace quellar::window::form
