#include "window/widgets/spin_button.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "window/widgets/accessible_widgets.h"

namespace quellar::window::widgets {

namespace {

// A classic up-down control of 255 x 420 twips at 96 dpi.
constexpr QSize kNaturalSize{17, 28};
constexpr QSize kSmallestSize{9, 12};

}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    installAccessibleWidgets();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_repeatTimer, &QTimer::timeout, this, &SpinButton::repeatStep);
}

void SpinButton::setValue(int value) {
    const int clamped = std::clamp(value, m_minimum, m_maximum);
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
    // Comes last because a handler may delete the control; by then value() already gives the new
    // value.
    emit valueChanged(m_value);
}

void SpinButton::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    // std::clamp needs a lower bound not above the upper one, so the range is put in order before
    // setValue() uses it. setRange(10, 5) gives 10..10 and moves the value to 10.
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void SpinButton::setSingleStep(int step) {
    m_singleStep = std::max(step, 1);
}

void SpinButton::setRepeatTiming(int delayMs, int intervalMs) {
    m_repeatDelay = std::max(delayMs, 0);
    m_repeatInterval = std::max(intervalMs, 0);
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
    // A count and not a flag: a key press handled in a nested event loop runs a step inside this
    // one, and its end must not let the repeat in while the outer handler still runs.
    ++m_runningSteps;
    if (arrow == Arrow::Up) {
        emit steppedUp();
    } else {
        emit steppedDown();
    }
    if (!alive) {
        return;
    }
    // Value, step and range are read after the handler, so its changes to them count. The sum is
    // made in 64 bits because it can leave the range of int: 2147483600 plus a step of 100 would
    // overflow. In the range 0..99, a step of 5 from 98 stops at 99.
    const qint64 delta = arrow == Arrow::Up ? qint64{m_singleStep} : -qint64{m_singleStep};
    const qint64 target = std::clamp(qint64{m_value} + delta, qint64{m_minimum}, qint64{m_maximum});
    setValue(static_cast<int>(target));
    // Checked again, since a handler of valueChanged may have deleted the control as well.
    if (alive) {
        --m_runningSteps;
    }
}

void SpinButton::repeatStep() {
    // The timer was started with the delay before the first repeat; from the first timeout on it
    // runs with the interval. Set before the step, after which the control may be gone. Ticks with
    // the pointer off the arrow or a handler running are skipped, and the timer runs on.
    m_repeatTimer.setInterval(m_repeatInterval);
    if (m_heldArrow && m_pointerOnHeldArrow && m_runningSteps == 0) {
        step(*m_heldArrow);
    }
}

// Does no harm when nothing is held, so the event handlers call it without asking.
void SpinButton::releaseArrow() {
    m_repeatTimer.stop();
    if (m_heldArrow) {
        m_heldArrow.reset();
        update();
    }
}

QRect SpinButton::halfRect(Arrow arrow) const {
    const int upperHeight = height() / 2;
    // The lower half takes the odd row: a height of 25 gives 12 and 13 rows, with no gap or
    // overlap between the arrows.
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
    if (event->button() != Qt::LeftButton || m_heldArrow || !arrow) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_heldArrow = arrow;
    m_pointerOnHeldArrow = true;
    update();
    // Started before the step so that a handler disabling the control also stops the repeat.
    m_repeatTimer.start(m_repeatDelay);
    // Last, because a handler may delete the control.
    step(*arrow);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (!m_heldArrow) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Like a push button: off the held arrow it pops up and pauses, back on it resumes.
    const bool onHeldArrow = arrowAt(event->position().toPoint()) == m_heldArrow;
    if (onHeldArrow != m_pointerOnHeldArrow) {
        m_pointerOnHeldArrow = onHeldArrow;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_heldArrow) {
        releaseArrow();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Keys step once per key event and leave the timer alone; a held key repeats through the
// keyboard's own auto-repeat. Other keys go to the base class, which leaves them to the parent.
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
    // initFrom() describes the whole widget; with these flags left in, both halves would be drawn
    // as focused or hovered.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const bool sunken = m_heldArrow == arrow && m_pointerOnHeldArrow;
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    style()->drawPrimitive(
        arrow == Arrow::Up ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, &option,
        &painter, this);
}

}  // namespace quellar::window::widgets
