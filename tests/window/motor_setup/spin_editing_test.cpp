/*
 * Drives the spin buttons of the value grid by mouse click, by a held arrow, by key and by
 * setValue, and checks what follows in the boxes, the figures, the modified flag and the count of
 * beeps. Most tests first overwrite texts with a marker, because a figure recalculated from
 * unchanged values looks the same as one left alone. The order matters: setValue itself redraws
 * the figures and sets the flag, so markers and flag resets come after the preparation and before
 * the step under test.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::Arrow;
using quellar::testing::WindowFixture;
using quellar::window::widgets::SpinButton;

// Needed for the arrow column: addColumn and QFETCH move their values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(Arrow)

namespace {

const char* const kFigureLabels[] = {"Xttarto",  "Yttarto",  "Zttarto",  "Csucsf_0", "Csucsf_1",
                                     "Csucsf_2", "Nhatar_0", "Nhatar_1", "Nhatar_2"};

// The texts of all twelve value boxes, in index order.
QStringList valueTexts(WindowFixture& window) {
    QStringList texts;
    for (int i = 0; i < 12; ++i) {
        texts << window.textOf(quellar::window::motor_setup::valueBoxName(i));
    }
    return texts;
}

// After this call a label reads "stale" until the window writes it again, which tells a redraw
// from no redraw even where the value stays the same.
void overwriteFigures(WindowFixture& window) {
    for (const char* label : kFigureLabels) {
        window.control<QLabel>(label)->setText("stale");
    }
}

}  // namespace

class SpinEditingTest : public QObject {
    Q_OBJECT

  private slots:
    void upOnTfRewritesAllFigures();
    void limitsChangeNothing_data();
    void limitsChangeNothing();
    void valueFromCode_data();
    void valueFromCode();
    void holdingArrowRepeats();
    void holdingHoldBranchArrowCouplesEveryRepeat();
    void arrowKeysStepFocusedButton();
};

void SpinEditingTest::upOnTfRewritesAllFigures() {
    WindowFixture window;
    overwriteFigures(window);
    window.click("FolLe_0", Arrow::Up);

    QCOMPARE(window.textOf("TF_0"), QString("92"));
    QCOMPARE(window.control<SpinButton>("FolLe_0")->value(), 92);
    QVERIFY(window.state().modified);
    QCOMPARE(window.dialogs.beeps, 0);
    // TF_0 goes from 91 to 92, so 30303.03 / 92 = 329.3807 is shown cut as 329.380. The other
    // eight figures get back their start-up texts, which proves they were rewritten, as they all
    // read "stale" before.
    QCOMPARE(window.textOf("Csucsf_0"), QString("329.380 S/s"));
    for (const char* label : {"Csucsf_1", "Csucsf_2"}) {
        QCOMPARE(window.textOf(label), QString("333.000 S/s"));
    }
    for (const char* label : {"Nhatar_0", "Nhatar_1", "Nhatar_2"}) {
        QCOMPARE(window.textOf(label), QString("124.192 S/s"));
    }
    for (const char* label : {"Xttarto", "Yttarto", "Zttarto"}) {
        QCOMPARE(window.textOf(label), QString("631.313 Hz (50%)"));
    }
}

void SpinEditingTest::limitsChangeNothing_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<bool>("variableMode");
    QTest::addColumn<int>("limit");
    QTest::addColumn<Arrow>("arrow");

    for (const bool variable : {false, true}) {
        const char* mode = variable ? "variable" : "constant";
        QTest::addRow("%s TF up at 255", mode) << "FolLe_1" << variable << 255 << Arrow::Up;
        QTest::addRow("%s TF down at 1", mode) << "FolLe_2" << variable << 1 << Arrow::Down;
        QTest::addRow("%s T1 up at 255", mode) << "FolLe_3" << variable << 255 << Arrow::Up;
        QTest::addRow("%s T1 down at 1", mode) << "FolLe_5" << variable << 1 << Arrow::Down;
    }
    // T2 and T3 have rows in variable mode only. In constant mode an arrow at the limit still
    // moves the partner and beeps, so "changes nothing" would not hold there.
    QTest::newRow("variable T2 up at 255") << "FolLe_7" << true << 255 << Arrow::Up;
    QTest::newRow("variable T2 down at 1") << "FolLe_6" << true << 1 << Arrow::Down;
    QTest::newRow("variable T3 up at 255") << "FolLe_11" << true << 255 << Arrow::Up;
    QTest::newRow("variable T3 down at 1") << "FolLe_9" << true << 1 << Arrow::Down;
}

// At either end an arrow does nothing at all: no value, no text, no figure, no flag, no beep.
void SpinEditingTest::limitsChangeNothing() {
    QFETCH(QString, spin);
    QFETCH(bool, variableMode);
    QFETCH(int, limit);
    QFETCH(Arrow, arrow);

    WindowFixture window;
    if (variableMode) {
        window.action("MBTValtozo")->trigger();
    }
    auto* button = window.control<SpinButton>(spin);
    // Moving to the limit from code is a change like any other. The flag, the snapshot of the
    // boxes and the markers therefore come after it, so that they cover the click alone.
    button->setValue(limit);
    window.state().modified = false;
    const QStringList before = valueTexts(window);
    overwriteFigures(window);

    window.click(button, arrow);

    QCOMPARE(button->value(), limit);
    QCOMPARE(valueTexts(window), before);
    QVERIFY(!window.state().modified);
    QCOMPARE(window.dialogs.beeps, 0);
    for (const char* label : kFigureLabels) {
        QCOMPARE(window.textOf(label), QString("stale"));
    }
}

void SpinEditingTest::valueFromCode_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("changes");

    QTest::newRow("new value") << "FolLe_4"
                               << "T1_4" << 200 << true;
    QTest::newRow("hold-branch value") << "FolLe_10"
                                       << "T3_10" << 30 << true;
    // 244 is what T1 holds after start-up, so this call sets no new value.
    QTest::newRow("the value it holds") << "FolLe_4"
                                        << "T1_4" << 244 << false;
}

// A value set by code runs the same change handling as an arrow, but never the coupling; the
// value it already holds runs nothing.
void SpinEditingTest::valueFromCode() {
    QFETCH(QString, spin);
    QFETCH(QString, box);
    QFETCH(int, value);
    QFETCH(bool, changes);

    WindowFixture window;
    // Replaces the text but not the value of the spin button, so the row that changes nothing can
    // be told from one that rewrites the same number.
    window.control<QLineEdit>(box)->setText("untouched");
    overwriteFigures(window);
    window.control<SpinButton>(spin)->setValue(value);

    QCOMPARE(window.textOf(box), changes ? QString::number(value) : QString("untouched"));
    QCOMPARE(window.state().modified, changes);
    // A change on one axis redraws the figures of all three: the rows set a value of the middle
    // axis, yet Zttarto and Nhatar_0 are written anew.
    QCOMPARE(window.textOf("Zttarto") != "stale", changes);
    QCOMPARE(window.textOf("Nhatar_0") != "stale", changes);
    // T2_7 is the partner of T3_10. An arrow that took T3_10 upwards would have pulled it below
    // 24; setting 30 from code leaves it.
    QCOMPARE(window.textOf("T2_7"), QString("24"));
    QCOMPARE(window.dialogs.beeps, 0);
}

// Held from 250, the arrow repeats until the top and then goes on without a change.
void SpinEditingTest::holdingArrowRepeats() {
    WindowFixture window;
    auto* spin = window.control<SpinButton>("FolLe_0");
    spin->setValue(250);
    // hold() may make more steps than asked for and returns how many it made. Five of them reach
    // 255 from 250, so with at least eight the arrow has also run against the limit.
    const int steps = window.hold(spin, Arrow::Up, 8);
    QVERIFY(steps >= 8);
    QCOMPARE(window.textOf("TF_0"), QString("255"));
    // 30303.03 / 255 = 118.8354, shown cut.
    QCOMPARE(window.textOf("Csucsf_0"), QString("118.835 S/s"));
    QCOMPARE(window.dialogs.beeps, 0);
}

// Every repeat is a full click: the partner follows until it reaches 1, then each further step
// beeps and the sum grows.
void SpinEditingTest::holdingHoldBranchArrowCouplesEveryRepeat() {
    WindowFixture window;
    const int steps = window.hold(window.control<SpinButton>("FolLe_7"), Arrow::Up, 40);
    QVERIFY(steps >= 40);
    // Holds as long as T2 does not reach 255, that is for up to 231 steps from 24.
    QCOMPARE(window.textOf("T2_7"), QString::number(24 + steps));
    QCOMPARE(window.textOf("T3_10"), QString("1"));
    // The partner needs 23 steps from 24 down to 1, and each step after that beeps once. With
    // exactly 40 steps T2 ends at 64 with 17 beeps.
    QCOMPARE(window.dialogs.beeps, steps - 23);
    // The X axis has a hold branch of its own and must not follow the Y axis.
    QCOMPARE(window.textOf("T2_6"), QString("24"));
    QCOMPARE(window.textOf("T3_9"), QString("24"));
}

void SpinEditingTest::arrowKeysStepFocusedButton() {
    WindowFixture window;
    // pressKey() is given no target, so the button has to hold the focus for the keys to reach it.
    window.control<SpinButton>("FolLe_3")->setFocus(Qt::TabFocusReason);
    window.pressKey(Qt::Key_Up);
    QCOMPARE(window.textOf("T1_3"), QString("245"));
    // Two steps down from 245, so the value ends below its start of 244 and not merely back on it.
    window.pressKey(Qt::Key_Down);
    window.pressKey(Qt::Key_Down);
    QCOMPARE(window.textOf("T1_3"), QString("243"));

    // A key step is a full step, coupling included.
    window.control<SpinButton>("FolLe_9")->setFocus(Qt::TabFocusReason);
    window.pressKey(Qt::Key_Down);
    QCOMPARE(window.textOf("T3_9"), QString("23"));
    QCOMPARE(window.textOf("T2_6"), QString("25"));
    QVERIFY(window.state().modified);
}

QTEST_MAIN(SpinEditingTest)
#include "spin_editing_test.moc"
