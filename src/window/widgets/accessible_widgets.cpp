#include "widgets/accessible_widgets.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "widgets/led_bar.h"
#include "widgets/spin_button.h"

namespace quellar::window {

namespace {

class AccessibleSpinButton : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleSpinButton(SpinButton* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return QString::number(spin()->value());
        }
        return QAccessibleWidget::text(kind);
    }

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
    void setCurrentValue(const QVariant& value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }

  private:
    SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }
};

// A read-only value: only the program moves the meter.
class AccessibleLedBar : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleLedBar(LedBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return QString::number(bar()->level());
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return bar()->level(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return LedBar::kScaleTop; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    LedBar* bar() const { return static_cast<LedBar*>(widget()); }
};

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
    return nullptr;
}

}  // namespace

void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(&createAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace quellar::window
