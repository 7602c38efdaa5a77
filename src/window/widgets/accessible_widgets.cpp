#include "window/widgets/accessible_widgets.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "window/widgets/led_bar.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::widgets {

namespace {

// A widget that shows one whole number; assistive technology reads it as the widget's value.
class AccessibleNumber : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    AccessibleNumber(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // Clients reach the value methods through this cast; without this branch the widget would seem
    // to have no value. The static_cast must stay: the value base lies at its own offset inside
    // the object, which a bare void* from `this` would miss.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Gives the number as text too, for clients that read text only: a value of 42 reads "42".
    // Other kinds of text, such as name and description, stay with the base class.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return QString::number(currentValue().toInt());
        }
        return QAccessibleWidget::text(kind);
    }
};

class AccessibleSpinButton : public AccessibleNumber {
  public:
    explicit AccessibleSpinButton(SpinButton* spin)
        : AccessibleNumber(spin, QAccessible::SpinBox) {}

    // Increase and decrease act like the arrows, step notification included.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            spin()->stepUp();
        } else if (name == decreaseAction()) {
            spin()->stepDown();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    QVariant currentValue() const override { return spin()->value(); }
    // Sets the value without steppedUp or steppedDown: only valueChanged follows, and only if the
    // clamped value differs. With the range 0..99, a request for 150 gives 99.
    void setCurrentValue(const QVariant& value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }

  private:
    SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }
};

// A read-only value: only the program moves the meter.
class AccessibleLedBar : public AccessibleNumber {
  public:
    explicit AccessibleLedBar(LedBar* bar) : AccessibleNumber(bar, QAccessible::ProgressBar) {}

    QVariant currentValue() const override { return bar()->level(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return LedBar::kScaleTop; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    LedBar* bar() const { return static_cast<LedBar*>(widget()); }
};

// Qt tries the class names of an object from its own class up through its bases, so a subclass of
// either widget gets the adapter too. The qobject_cast guards the static casts in the adapters.
QAccessibleInterface* createAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(SpinButton::staticMetaObject.className())) {
        if (auto* spin = qobject_cast<SpinButton*>(object)) {
            return new AccessibleSpinButton(spin);
        }
    }
    if (className == QLatin1String(LedBar::staticMetaObject.className())) {
        if (auto* bar = qobject_cast<LedBar*>(object)) {
            return new AccessibleLedBar(bar);
        }
    }
    // Null passes the object on to the other factories, so ordinary widgets keep their usual
    // interfaces.
    return nullptr;
}

}  // namespace

void installAccessibleWidgets() {
    // The initialiser of a static local runs once, so repeated calls from widget constructors
    // install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&createAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace quellar::window::widgets
