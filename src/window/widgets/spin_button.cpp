#include "widgets/spin_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "widgets/accessible_widgets.h"

namespace quellar::window {

namespace {

// A classic up-down control of 255 x 420 twips at 96 dpi.
constexpr QSize kNaturalSize{17, 28};
constexpr QSize kSmallestSize{9, 12};

}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    installAccessibleWidgets();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&repeatTimer_, &QTimer::timeout, this, &SpinButton::repeatStep);
}

void SpinButton::setValue(int value) {
    const int clamped = std::clamp(value, minimum_, maximum_);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
    emit valueChanged(value_);
}

void SpinButton::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void SpinButton::setSingleStep(int step) {
    singleStep_ = std::max(step, 1);
}

void SpinButton::setRepeatTiming(int delayMs, int intervalMs) {
    repeatDelay_ = std::max(delayMs, 0);
    repeatInterval_ = std::max(intervalMs, 0);
}

void SpinButton::stepUp() {
    step(Arrow::Up);
}

void SpinButton::stepDown() {
    step(Arrow::Down);
}

QSize SpinButton::sizeHint() const {
    return kNaturalSize;
}

QSize SpinButton::minimumSizeHint() const {
    return kSmallestSize;
}

void SpinButton::step(Arrow arrow) {
    // A handler may delete this control; nothing of it may be touched afterwards.
    const QPointer<SpinButton> alive(this);
    ++runningSteps_;
    if (arrow == Arrow::Up) {
        emit steppedUp();
    } else {
        emit steppedDown();
    }
    if (!alive) {
        return;
    }
    const qint64 delta = arrow == Arrow::Up ? qint64{singleStep_} : -qint64{singleStep_};
    const qint64 target = std::clamp(qint64{value_} + delta, qint64{minimum_}, qint64{maximum_});
    setValue(static_cast<int>(target));
    if (alive) {
        --runningSteps_;
    }
}

void SpinButton::repeatStep() {
    repeatTimer_.setInterval(repeatInterval_);
    if (heldArrow_ && pointerOnHeldArrow_ && runningSteps_ == 0) {
        step(*heldArrow_);
    }
}

void SpinButton::releaseArrow() {
    repeatTimer_.stop();
    if (heldArrow_) {
        heldArrow_.reset();
        update();
    }
}

QRect SpinButton::halfRect(Arrow arrow) const {
    const int upperHeight = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), upperHeight)
                              : QRect(0, upperHeight, width(), height() - upperHeight);
}

std::optional<SpinButton::Arrow> SpinButton::arrowAt(QPoint position) const {
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        if (halfRect(arrow).contains(position)) {
            return arrow;
        }
    }
    return std::nullopt;
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    const std::optional<Arrow> arrow = arrowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || heldArrow_ || !arrow) {
        QWidget::mousePressEvent(event);
        return;
    }
    heldArrow_ = arrow;
    pointerOnHeldArrow_ = true;
    update();
    // Started before the step so that a handler disabling the control also stops the repeat.
    repeatTimer_.start(repeatDelay_);
    step(*arrow);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (!heldArrow_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Like a push button: off the held arrow it pops up and pauses, back on it resumes.
    const bool onHeldArrow = arrowAt(event->position().toPoint()) == heldArrow_;
    if (onHeldArrow != pointerOnHeldArrow_) {
        pointerOnHeldArrow_ = onHeldArrow;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && heldArrow_) {
        releaseArrow();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            step(Arrow::Up);
            break;
        case Qt::Key_Down:
            step(Arrow::Down);
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SpinButton::changeEvent(QEvent* event) {
    // A disabled control, or one whose window lost the focus to a message box, gets no release.
    if ((event->type() == QEvent::EnabledChange && !isEnabled()) ||
        (event->type() == QEvent::ActivationChange && !isActiveWindow())) {
        releaseArrow();
    }
    QWidget::changeEvent(event);
}

void SpinButton::hideEvent(QHideEvent* event) {
    releaseArrow();
    QWidget::hideEvent(event);
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintHalf(painter, Arrow::Up);
    paintHalf(painter, Arrow::Down);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SpinButton::paintHalf(QPainter& painter, Arrow arrow) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = halfRect(arrow);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const bool sunken = heldArrow_ == arrow && pointerOnHeldArrow_;
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    style()->drawPrimitive(
        arrow == Arrow::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, &option,
        &painter, this);
}

}  // namespace quellar::window
