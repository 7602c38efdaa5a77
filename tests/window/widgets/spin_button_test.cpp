/*
 * Exercises a spin button by mouse, keyboard, code and accessibility, and checks what its signals
 * report and in what order. Most tests make a control with makeSpin, attach a SignalLog once the
 * starting value is set, send input and compare the logged entries. A step first emits its
 * notification with the old value and then changes the value, while a value set by code emits only
 * the change. Repeats of a held arrow need the event loop, so those tests set the repeat timing
 * and run the loop themselves.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <utility>

#include "window/widgets/spin_button.h"

using quellar::window::widgets::SpinButton;

namespace {

// Widget coordinates, one in the upper and one in the lower half of a control at its size hint,
// which is why makeSpin resizes it before any input.
const QPoint kOnUpArrow{8, 6};
const QPoint kOnDownArrow{8, 21};

// What the handlers of a spin button see, in the order they run: "up@5" is a rising-step
// notification while the value is 5, "change:6" a change event to 6.
struct SignalLog {
    QStringList entries;

    // The lambdas hold a pointer to this log and the connections live as long as the spin button,
    // so the log must stay in place while signals can still arrive. Qt calls slots in the order
    // they were connected, so a log built before a test's own handler records the signal first.
    explicit SignalLog(SpinButton& spin) {
        QObject::connect(&spin, &SpinButton::steppedUp, &spin,
                         [this, &spin] { entries << QStringLiteral("up@%1").arg(spin.value()); });
        QObject::connect(&spin, &SpinButton::steppedDown, &spin,
                         [this, &spin] { entries << QStringLiteral("down@%1").arg(spin.value()); });
        QObject::connect(&spin, &SpinButton::valueChanged, &spin,
                         [this](int value) { entries << QStringLiteral("change:%1").arg(value); });
    }
};

std::unique_ptr<SpinButton> makeSpin(int minimum, int maximum, int value) {
    auto spin = std::make_unique<SpinButton>();
    spin->resize(spin->sizeHint());
    // The range goes in before the value because setValue clamps to the current range; a start of
    // 65534 would otherwise depend on the default one.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

void processPendingEvents() {
    // With a repeat timing of 0, several rounds give a repeat that should have stopped more than
    // one chance to show itself.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

class SpinButtonTest : public QObject {
    Q_OBJECT

  private slots:
    void stepOrder_data();
    void stepOrder();
    void setValue_data();
    void setValue();
    void rangeChangeClampsValue();
    void largerStepStopsAtEnd();
    void holdingArrowRepeats_data();
    void holdingArrowRepeats();
    void firstRepeatWaitsForDelay();
    void leavingHeldArrowPausesRepeat();
    void disablingInHandlerStopsRepeat();
    void nestedEventLoopDoesNotInterleaveSteps();
    void disabledIgnoresInput();
    void keyAutoRepeatSteps();
    void takesFocusByClickAndTab();
    void paintsHeldHalfSunken();
    void accessibleValue();
};

void SpinButtonTest::stepOrder_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("expected");

    // The notification carries the value before the step, so 91 gives up@91 and then change:92. At
    // the end of the range it still comes, with no change after it.
    QTest::newRow("1..255 up") << 1 << 255 << 91 << true << QStringList{"up@91", "change:92"};
    QTest::newRow("1..255 down") << 1 << 255 << 91 << false << QStringList{"down@91", "change:90"};
    QTest::newRow("1..255 up at top") << 1 << 255 << 255 << true << QStringList{"up@255"};
    QTest::newRow("1..255 down at bottom") << 1 << 255 << 1 << false << QStringList{"down@1"};
    QTest::newRow("0..255 down to bottom")
        << 0 << 255 << 1 << false << QStringList{"down@1", "change:0"};
    QTest::newRow("0..255 down at bottom") << 0 << 255 << 0 << false << QStringList{"down@0"};
    QTest::newRow("0..255 up at top") << 0 << 255 << 255 << true << QStringList{"up@255"};
    QTest::newRow("1..65535 up to top")
        << 1 << 65535 << 65534 << true << QStringList{"up@65534", "change:65535"};
    QTest::newRow("1..65535 up at top") << 1 << 65535 << 65535 << true << QStringList{"up@65535"};
    QTest::newRow("1..65535 down at bottom") << 1 << 65535 << 1 << false << QStringList{"down@1"};
}

// The same sequence whether the arrow is clicked or the arrow key pressed.
void SpinButtonTest::stepOrder() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(QStringList, expected);

    const auto byMouse = makeSpin(minimum, maximum, start);
    SignalLog mouseLog(*byMouse);
    // A click is a press and a release; the lists hold a single step, so the release must add
    // nothing.
    QTest::mouseClick(byMouse.get(), Qt::LeftButton, {}, up ? kOnUpArrow : kOnDownArrow);
    QCOMPARE(mouseLog.entries, expected);

    const auto byKey = makeSpin(minimum, maximum, start);
    SignalLog keyLog(*byKey);
    QTest::keyClick(byKey.get(), up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(keyLog.entries, expected);
}

void SpinButtonTest::setValue_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("same value") << 24 << 24 << 24 << QStringList{};
    QTest::newRow("inside") << 24 << 17 << 17 << QStringList{"change:17"};
    QTest::newRow("above") << 24 << 300 << 255 << QStringList{"change:255"};
    QTest::newRow("below") << 24 << -5 << 0 << QStringList{"change:0"};
    // Clamping comes before the comparison with the old value: 256 becomes 255, which is already
    // set, so no change is emitted.
    QTest::newRow("above at top") << 255 << 256 << 255 << QStringList{};
}

void SpinButtonTest::setValue() {
    QFETCH(int, start);
    QFETCH(int, requested);
    QFETCH(int, expectedValue);
    QFETCH(QStringList, expected);

    const auto spin = makeSpin(0, 255, start);
    SignalLog log(*spin);
    spin->setValue(requested);
    QCOMPARE(spin->value(), expectedValue);
    QCOMPARE(log.entries, expected);
}

void SpinButtonTest::rangeChangeClampsValue() {
    const auto spin = makeSpin(1, 255, 200);
    SignalLog log(*spin);
    spin->setRange(1, 100);
    QCOMPARE(log.entries, QStringList{"change:100"});

    // An upper bound below the lower one is raised to it: 10 and 5 give the range 10..10, and the
    // value 100 drops to 10.
    spin->setRange(10, 5);
    QCOMPARE(spin->minimum(), 10);
    QCOMPARE(spin->maximum(), 10);
    QCOMPARE(spin->value(), 10);
}

void SpinButtonTest::largerStepStopsAtEnd() {
    const auto spin = makeSpin(0, 255, 250);
    spin->setSingleStep(10);
    SignalLog log(*spin);
    // 250 plus 10 would pass the top, so the first step lands on 255 and the second only notifies.
    spin->stepUp();
    spin->stepUp();
    QCOMPARE(log.entries, (QStringList{"up@250", "change:255", "up@255"}));

    spin->setSingleStep(0);
    QCOMPARE(spin->singleStep(), 1);
}

void SpinButtonTest::holdingArrowRepeats_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("expectedStart");

    // From 252 three steps reach 255 and the fourth only notifies; that last entry is the one that
    // must then repeat.
    QTest::newRow("up") << true << 252
                        << QStringList{"up@252", "change:253", "up@253", "change:254",
                                       "up@254", "change:255", "up@255"};
    QTest::newRow("down") << false << 3
                          << QStringList{"down@3", "change:2", "down@2", "change:1", "down@1"};
}

// Every repeat is a full step; at the end of the range the notifications go on alone.
void SpinButtonTest::holdingArrowRepeats() {
    QFETCH(bool, up);
    QFETCH(int, start);
    QFETCH(QStringList, expectedStart);

    const auto spin = makeSpin(1, 255, start);
    spin->setRepeatTiming(0, 0);
    SignalLog log(*spin);
    const QPoint arrow = up ? kOnUpArrow : kOnDownArrow;
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, arrow);
    // Waiting for three entries beyond the expected start proves that notifications go on at the
    // end; for the up row that means 7 + 3 = 10 entries.
    QTRY_VERIFY(log.entries.size() >= expectedStart.size() + 3);
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, arrow);

    QCOMPARE(log.entries.mid(0, expectedStart.size()), expectedStart);
    for (qsizetype i = expectedStart.size(); i < log.entries.size(); ++i) {
        QCOMPARE(log.entries[i], expectedStart.last());
    }
    // Copied after the release, so repeats that ran before it do not count; entries added from
    // here on would mean that the repeat outlived the press.
    const QStringList atRelease = log.entries;
    processPendingEvents();
    QCOMPARE(log.entries, atRelease);
}

void SpinButtonTest::firstRepeatWaitsForDelay() {
    const auto spin = makeSpin(1, 255, 5);
    // The first number is the wait before the first repeat. It is far longer than the test takes,
    // so only the step made by the press itself is logged.
    spin->setRepeatTiming(600000, 0);
    SignalLog log(*spin);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    processPendingEvents();
    QCOMPARE(log.entries, (QStringList{"up@5", "change:6"}));
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
}

// Sliding off the held arrow, even onto the other one, pauses; sliding back resumes.
void SpinButtonTest::leavingHeldArrowPausesRepeat() {
    const auto spin = makeSpin(1, 255, 100);
    spin->setRepeatTiming(0, 0);
    SignalLog log(*spin);
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    QTest::mouseMove(spin.get(), kOnDownArrow);
    // Taken after the move, because repeats may run while the pointer is still on the arrow; from
    // here the log must stand still.
    const QStringList offArrow = log.entries;
    processPendingEvents();
    QCOMPARE(log.entries, offArrow);

    QTest::mouseMove(spin.get(), kOnUpArrow);
    QTRY_VERIFY(log.entries.size() > offArrow.size());
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    QVERIFY(!log.entries.join(' ').contains("down"));
}

// A handler that disables the control ends the repeat; the step it runs in still completes.
void SpinButtonTest::disablingInHandlerStopsRepeat() {
    const auto spin = makeSpin(1, 255, 5);
    spin->setRepeatTiming(0, 0);
    SignalLog log(*spin);
    int notifications = 0;
    QObject::connect(spin.get(), &SpinButton::steppedUp, spin.get(), [&] {
        // The log was connected first and has already recorded up@7 when this disables the
        // control; change:8 must still follow. Any later repeat would add entries during
        // processPendingEvents.
        if (++notifications == 3) {
            spin->setEnabled(false);
        }
    });
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    QTRY_COMPARE(notifications, 3);
    processPendingEvents();
    QCOMPARE(log.entries,
             (QStringList{"up@5", "change:6", "up@6", "change:7", "up@7", "change:8"}));
}

// A handler that runs an event loop of its own (a message box) while the arrow is held: the
// repeat must not start another step inside it.
void SpinButtonTest::nestedEventLoopDoesNotInterleaveSteps() {
    const auto spin = makeSpin(1, 255, 5);
    spin->setRepeatTiming(0, 0);
    SignalLog log(*spin);
    bool first = true;
    QObject::connect(spin.get(), &SpinButton::steppedUp, spin.get(), [&] {
        // Only the first notification runs the inner loop. The value is still 5 at that point, so
        // a step started inside it would log a second up@5 before change:6.
        if (std::exchange(first, false)) {
            processPendingEvents();
        }
    });
    QTest::mousePress(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    QTRY_VERIFY(log.entries.size() >= 4);
    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    // How many repeats fit in before the release varies, so only the first two steps are compared.
    QCOMPARE(log.entries.mid(0, 4), (QStringList{"up@5", "change:6", "up@6", "change:7"}));
}

void SpinButtonTest::disabledIgnoresInput() {
    const auto spin = makeSpin(1, 255, 5);
    spin->setEnabled(false);
    SignalLog log(*spin);
    // QTest fails a test when an announced message does not arrive, so these lines also check that
    // the events were left unaccepted. The click and the key each send a press and a release,
    // hence two messages for each.
    QTest::ignoreMessage(QtWarningMsg,
                         "Mouse event \"MousePress\" not accepted by receiving widget");
    QTest::ignoreMessage(QtWarningMsg,
                         "Mouse event \"MouseRelease\" not accepted by receiving widget");
    QTest::ignoreMessage(QtWarningMsg, "Keyboard event not accepted by receiving widget");
    QTest::ignoreMessage(QtWarningMsg, "Keyboard event not accepted by receiving widget");
    QTest::mouseClick(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    QTest::keyClick(spin.get(), Qt::Key_Down);
    QCOMPARE(log.entries, QStringList{});
}

// A key held down arrives as repeated presses; each one steps.
void SpinButtonTest::keyAutoRepeatSteps() {
    const auto spin = makeSpin(1, 255, 5);
    SignalLog log(*spin);
    for (const bool autoRepeat : {false, true, true}) {
        // Built by hand to set the auto-repeat flag, with no release between the presses.
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(spin.get(), &press);
    }
    QCOMPARE(log.entries,
             (QStringList{"down@5", "change:4", "down@4", "change:3", "down@3", "change:2"}));
}

void SpinButtonTest::takesFocusByClickAndTab() {
    QWidget window;
    auto* first = new SpinButton(&window);
    auto* second = new SpinButton(&window);
    second->move(30, 0);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so the test has to wait for activation before
    // it clicks.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(first, Qt::LeftButton, {}, kOnUpArrow);
    QVERIFY(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
}

// Holding an arrow changes the look of its own half only, and releasing restores it.
void SpinButtonTest::paintsHeldHalfSunken() {
    const auto spin = makeSpin(1, 255, 5);
    spin->setRepeatTiming(600000, 0);
    const QRect upperHalf(0, 0, spin->width(), spin->height() / 2);
    // The halves use integer division: at a height of 27 each covers 13 rows, and the last row is
    // left out of the comparison.
    const QRect lowerHalf(0, spin->height() / 2, spin->width(), spin->height() / 2);
    const QImage normal = spin->grab().toImage();

    QTest::mousePress(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    const QImage held = spin->grab().toImage();
    QVERIFY(held.copy(upperHalf) != normal.copy(upperHalf));
    QCOMPARE(held.copy(lowerHalf), normal.copy(lowerHalf));

    QTest::mouseRelease(spin.get(), Qt::LeftButton, {}, kOnUpArrow);
    // The press has raised the value from 5 to 6, so equality here also means that the look does
    // not depend on the value.
    QCOMPARE(spin->grab().toImage(), normal);

    spin->setEnabled(false);
    QVERIFY(spin->grab().toImage() != normal);
}

void SpinButtonTest::accessibleValue() {
    const auto spin = makeSpin(1, 255, 24);
    spin->setAccessibleName("TF X");
    SignalLog log(*spin);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(spin.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), QString("TF X"));
    QCOMPARE(iface->text(QAccessible::Value), QString("24"));
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 255);

    // Assistive technology sets the value like code does, and steps like the arrows do.
    value->setCurrentValue(300);
    // The 300 was clamped to 255 and logged as a change alone; the decrease action then runs a
    // full step with its notification.
    iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(value->currentValue().toInt(), 254);
    QCOMPARE(log.entries, (QStringList{"change:255", "down@255", "change:254"}));
}

QTEST_MAIN(SpinButtonTest)
#include "spin_button_test.moc"
