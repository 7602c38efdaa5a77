/*
 * Steers keyboard use of the form through Qt's tab order, focus policies and label buddies.
 */
#include "window/form/keyboard_order.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QWidget>

namespace quellar::window::form {

void setTabChain(const QList<QWidget*>& controls) {
    // Links neighbours in pairs, first to last: A, B, C gives A-B, then B-C. A list of one or none
    // changes nothing.
    for (qsizetype i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

void tabStopOnSelectedOption(QButtonGroup* group) {
    const auto moveStop = [group] {
        for (QAbstractButton* option : group->buttons()) {
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    // The group is also the connection's context, so the captured pointer cannot outlive it.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, moveStop);
    // The selection already present sends no signal, so the policies are set once here.
    moveStop();
}

void keepOutOfTabChain(QWidget* control) {
    control->setFocusPolicy(Qt::ClickFocus);
}

void tieCaption(QWidget* page, const QString& labelName, QWidget* control) {
    auto* label = page->findChild<QLabel*>(labelName);
    Q_ASSERT_X(label != nullptr, "tieCaption", qPrintable(labelName));
    // The assertion vanishes in release builds, where a missing label is passed over.
    if (label != nullptr) {
        label->setBuddy(control);
    }
}

}  // namespace quellar::window::form
