#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

namespace quellar::window::widgets {

// A vertical up-down control without a text field: an up arrow on the upper half, a down arrow
// on the lower half. Every step first raises the notification of its direction, also when the
// value already stands at that end of the range, and only then moves the value; the handlers of
// the notifications therefore still see the value from before the step. The arrows do not wrap.
// Holding an arrow with the mouse, or an Up/Down key, repeats the step. A new control has the
// range 0..99, value 0, step 1, and repeats 300 ms after the press, then every 50 ms.
class SpinButton : public QWidget {
    Q_OBJECT

  public:
    explicit SpinButton(QWidget* parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int singleStep() const { return m_singleStep; }
    int repeatDelay() const { return m_repeatDelay; }
    int repeatInterval() const { return m_repeatInterval; }

    // Clamps into the range; emits valueChanged only when the value actually changes.
    void setValue(int value);
    // A maximum below the minimum is raised to the minimum. The value is clamped into the new
    // range.
    void setRange(int minimum, int maximum);
    // A step below 1 is taken as 1.
    void setSingleStep(int step);
    // Time from pressing an arrow to its first repeat, and between later repeats, in milliseconds.
    // Negative times are taken as 0.
    void setRepeatTiming(int delayMs, int intervalMs);

    // One step as a click on that arrow makes it: the notification, then the move. A step that
    // would pass an end of the range stops at that end.
    void stepUp();
    void stepDown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void steppedUp();
    void steppedDown();
    void valueChanged(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    enum class Arrow { Up, Down };

    std::optional<Arrow> arrowAt(QPoint position) const;
    QRect halfRect(Arrow arrow) const;
    void step(Arrow arrow);
    void repeatStep();
    void releaseArrow();
    void paintHalf(QPainter& painter, Arrow arrow) const;

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
    int m_singleStep = 1;
    int m_repeatDelay = 300;
    int m_repeatInterval = 50;

    std::optional<Arrow> m_heldArrow;  // arrow held down with the mouse
    bool m_pointerOnHeldArrow = false;
    // Steps whose handlers are running: a nested event loop in one of them (a message box) must
    // not let the repeat timer start another step in the middle.
    int m_runningSteps = 0;
    QTimer m_repeatTimer;
};

}  // namespace quellar::window::widgets
