/*
 * Clicks the spin arrows of the hold branch and triggers the two mode items of the menu, then
 * checks how T2 and T3 move together. Each test builds its own WindowFixture, which comes up in
 * constant mode, and triggers MBTValtozo first where variable mode is wanted. In constant mode an
 * arrow on T2 moves T3 of the same axis the other way, and the reverse, so their sum holds until a
 * limit stops one of them. A slot ending in _data fills the rows that Qt Test then feeds one by
 * one to the slot of the same name.
 */
#include <QAction>
#include <QLabel>
#include <QTest>

#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::Arrow;
using quellar::testing::WindowFixture;
using quellar::window::widgets::SpinButton;

// Makes Arrow known to Qt's meta-type system, through which addColumn and QFETCH pass the values
// of a row.
Q_DECLARE_METATYPE(Arrow)

class HoldBranchTest : public QObject {
    Q_OBJECT

  private slots:
    void coupling_data();
    void coupling();
    void tfAndT1NeverCouple_data();
    void tfAndT1NeverCouple();
    void variableThenConstantRefreshesHoldCaptions();
    void menuMarksStayPaired();
};

// The captions follow from the expected values at the 33 us time base: the frequency is 1 /
// (0.000033 * (T2 + T3)) and the percentage is T3 / (T2 + T3), both cut and not rounded. For 25
// and 23 that gives 30303.03 / 48 = 631.313 Hz and 23 / 48 = 47.9%; for 23 and 25 the share is
// 52.08%, shown as 52.0%.
void HoldBranchTest::coupling_data() {
    QTest::addColumn<bool>("variableMode");
    QTest::addColumn<int>("t2");
    QTest::addColumn<int>("t3");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<Arrow>("arrow");
    QTest::addColumn<QString>("expectedT2");
    QTest::addColumn<QString>("expectedT3");
    QTest::addColumn<QString>("expectedCaption");
    QTest::addColumn<int>("beeps");

    QTest::newRow("up on T2") << false << 24 << 24 << "FolLe_6" << Arrow::Up << "25"
                              << "23"
                              << "631.313 Hz (47.9%)" << 0;
    QTest::newRow("down on T2") << false << 24 << 24 << "FolLe_6" << Arrow::Down << "23"
                                << "25"
                                << "631.313 Hz (52.0%)" << 0;
    QTest::newRow("up on T3") << false << 24 << 24 << "FolLe_9" << Arrow::Up << "23"
                              << "25"
                              << "631.313 Hz (52.0%)" << 0;
    QTest::newRow("down on T3") << false << 24 << 24 << "FolLe_9" << Arrow::Down << "25"
                                << "23"
                                << "631.313 Hz (47.9%)" << 0;
    // Without the coupling T3 stays at 24, so the sum grows to 49: 30303.03 / 49 = 618.429 Hz and
    // 24 / 49 = 48.9%.
    QTest::newRow("variable, up on T2") << true << 24 << 24 << "FolLe_6" << Arrow::Up << "25"
                                        << "24"
                                        << "618.429 Hz (48.9%)" << 0;
    // T3 cannot go below 1, so T2 moves alone and the sum grows from 48 to 49. The one beep stands
    // for the value that could not follow.
    QTest::newRow("partner at 1") << false << 47 << 1 << "FolLe_6" << Arrow::Up << "48"
                                  << "1"
                                  << "618.429 Hz (2.04%)" << 1;
    QTest::newRow("partner at 255") << false << 1 << 47 << "FolLe_6" << Arrow::Down << "1"
                                    << "48"
                                    << "618.429 Hz (97.9%)" << 1;
    // The limit of the clicked value does not hold back its partner: T2 stays at 255 with a beep
    // while T3 still goes from 24 to 23, which makes the sum 278.
    QTest::newRow("clicked at 255") << false << 255 << 24 << "FolLe_6" << Arrow::Up << "255"
                                    << "23"
                                    << "109.003 Hz (8.27%)" << 1;
    // Neither value can move, so there are two beeps, one for each. A percentage below one is
    // written without its leading zero: 1 / 256 is .390%.
    QTest::newRow("both at their limits, up")
        << false << 255 << 1 << "FolLe_6" << Arrow::Up << "255"
        << "1"
        << "118.371 Hz (.390%)" << 2;
    QTest::newRow("both at their limits, down")
        << false << 255 << 1 << "FolLe_9" << Arrow::Down << "255"
        << "1"
        << "118.371 Hz (.390%)" << 2;
}

// X axis clicks from the start-up state (Tamax, 33 us); the other axes stay as they were.
void HoldBranchTest::coupling() {
    QFETCH(bool, variableMode);
    QFETCH(int, t2);
    QFETCH(int, t3);
    QFETCH(QString, spin);
    QFETCH(Arrow, arrow);
    QFETCH(QString, expectedT2);
    QFETCH(QString, expectedT3);
    QFETCH(QString, expectedCaption);
    QFETCH(int, beeps);

    WindowFixture window;
    if (variableMode) {
        window.action("MBTValtozo")->trigger();
    }
    // Setting a value from code does not couple, so the second call leaves the first value as it
    // was set.
    window.control<SpinButton>("FolLe_6")->setValue(t2);
    window.control<SpinButton>("FolLe_9")->setValue(t3);
    // The two setValue calls may have raised the flag; it is cleared so that the check at the end
    // sees the click alone.
    window.state().modified = false;
    // False just for the two rows with both values at their limits, where the click must leave the
    // form unmodified.
    const bool anyMove = expectedT2 != QString::number(t2) || expectedT3 != QString::number(t3);

    window.click(spin, arrow);

    QCOMPARE(window.textOf("T2_6"), expectedT2);
    QCOMPARE(window.textOf("T3_9"), expectedT3);
    QCOMPARE(window.control<SpinButton>("FolLe_6")->value(), expectedT2.toInt());
    QCOMPARE(window.control<SpinButton>("FolLe_9")->value(), expectedT3.toInt());
    QCOMPARE(window.textOf("Xttarto"), expectedCaption);
    QCOMPARE(window.dialogs.beeps, beeps);
    QCOMPARE(window.state().modified, anyMove);
    QCOMPARE(window.textOf("Yttarto"), QString("631.313 Hz (50%)"));
    QCOMPARE(window.textOf("Zttarto"), QString("631.313 Hz (50%)"));
    QCOMPARE(window.textOf("T3_10"), QString("24"));
}

void HoldBranchTest::tfAndT1NeverCouple_data() {
    QTest::addColumn<bool>("variableMode");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<Arrow>("arrow");

    // The same four arrows run in both modes, since TF and T1 have no partner in either of them.
    for (const bool variable : {false, true}) {
        const char* mode = variable ? "variable" : "constant";
        QTest::addRow("%s TF up", mode) << variable << "FolLe_0" << Arrow::Up;
        QTest::addRow("%s TF down", mode) << variable << "FolLe_1" << Arrow::Down;
        QTest::addRow("%s T1 up", mode) << variable << "FolLe_5" << Arrow::Up;
        QTest::addRow("%s T1 down", mode) << variable << "FolLe_3" << Arrow::Down;
    }
}

void HoldBranchTest::tfAndT1NeverCouple() {
    QFETCH(bool, variableMode);
    QFETCH(QString, spin);
    QFETCH(Arrow, arrow);

    WindowFixture window;
    if (variableMode) {
        window.action("MBTValtozo")->trigger();
    }
    window.click(spin, arrow);
    // All six hold-branch boxes are looked at, so a step that leaked to another axis would show up
    // too.
    for (const char* box : {"T2_6", "T2_7", "T2_8", "T3_9", "T3_10", "T3_11"}) {
        QCOMPARE(window.textOf(box), QString("24"));
    }
    QCOMPARE(window.dialogs.beeps, 0);
}

// Switching to variable leaves the figures alone; switching back to constant rereads the
// hold-branch values and redraws their captions, with the texts they had.
void HoldBranchTest::variableThenConstantRefreshesHoldCaptions() {
    WindowFixture window;
    window.click("FolLe_6", Arrow::Up);
    window.state().modified = false;
    const QString before = window.textOf("Xttarto");
    // The real captions would look the same after a redraw, so a marker text is needed to tell
    // whether one took place.
    window.control<QLabel>("Xttarto")->setText("stale");
    window.control<QLabel>("Csucsf_0")->setText("stale");

    window.action("MBTValtozo")->trigger();
    QCOMPARE(window.textOf("Xttarto"), QString("stale"));

    window.action("MBTallando")->trigger();
    QCOMPARE(window.textOf("Xttarto"), before);
    QCOMPARE(window.textOf("Yttarto"), QString("631.313 Hz (50%)"));
    // The Csucsf figure keeps its marker: going back to constant redraws the hold-branch captions
    // and not the other figures.
    QCOMPARE(window.textOf("Csucsf_0"), QString("stale"));
    QCOMPARE(window.textOf("T2_6"), QString("25"));
    QCOMPARE(window.textOf("T3_9"), QString("23"));
    QVERIFY(!window.state().modified);
}

// Triggering a menu item toggles its own mark; the pair always ends with exactly one mark.
void HoldBranchTest::menuMarksStayPaired() {
    WindowFixture window;
    QAction* constant = window.action("MBTallando");
    QAction* variable = window.action("MBTValtozo");
    // Both items are also triggered while they already carry the mark. A bare toggle would then
    // clear it and leave the pair with none.
    const struct {
        QAction* trigger;
        bool constantChecked;
    } steps[] = {{constant, true}, {variable, false}, {variable, false}, {constant, true}};
    for (const auto& step : steps) {
        step.trigger->trigger();
        QCOMPARE(constant->isChecked(), step.constantChecked);
        QCOMPARE(variable->isChecked(), !step.constantChecked);
    }
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(HoldBranchTest)
#include "hold_branch_test.moc"
