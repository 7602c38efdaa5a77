/*
 * Clicks through the phase test page and compares the bytes that reach the link with the expected
 * commands. A command is three bytes: 99, 110 or 120 for the group, then 0, then a value, where 16
 * switches off and 1, 2, 4 and 8 stand for L1 to L4. Tests that measure one step from a prepared
 * state first settle the board and clear the trace, so that linkBytes() holds that step alone.
 */
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "diagnostics_rig.h"

using quellar::testing::clickIndicator;
using quellar::testing::DiagnosticsRig;
using quellar::testing::settle;
using Bytes = std::vector<std::uint8_t>;

class PhaseTestPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void selectingATerminalSendsOffThenTheCoil_data();
    void selectingATerminalSendsOffThenTheCoil();
    void selectingKiSendsTheOffCommandTwice();
    void clickOnTheSelectedOptionSendsNothing();
    void plusTerminalsCannotBeSelected();
    void leptetWalksThePhaseCycle();
    void leptetFromKiSelectsL1();
    void selectionUnderLoadStopsTheLoadFirst();

  private:
    const quellar::window::test_pages::PcLinkPage& page() const {
        return m_rig->pages.pcLinkPage();
    }
    void select(int option) { clickIndicator(page().L[static_cast<std::size_t>(option)]); }

    std::unique_ptr<DiagnosticsRig> m_rig;
};

void PhaseTestPanelTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>();
    m_rig->showPage(1);
}

void PhaseTestPanelTest::cleanup() {
    m_rig.reset();
}

void PhaseTestPanelTest::selectingATerminalSendsOffThenTheCoil_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<Bytes>("bytes");

    // The option's index picks both the group byte and the coil: 5 gives 99 with 8 for L4, while
    // 10 gives 110 with 4 for L3.
    QTest::newRow("L1 (CON17)") << 0 << Bytes{99, 0, 16, 99, 0, 1};
    QTest::newRow("L4 (CON22)") << 5 << Bytes{99, 0, 16, 99, 0, 8};
    QTest::newRow("L3 (CON26)") << 10 << Bytes{110, 0, 16, 110, 0, 4};
    QTest::newRow("L2 (CON25)") << 11 << Bytes{110, 0, 16, 110, 0, 2};
    QTest::newRow("L4 (CON34)") << 15 << Bytes{120, 0, 16, 120, 0, 8};
    QTest::newRow("L1 (CON29)") << 20 << Bytes{120, 0, 16, 120, 0, 1};
}

void PhaseTestPanelTest::selectingATerminalSendsOffThenTheCoil() {
    QFETCH(int, option);
    QFETCH(Bytes, bytes);

    select(option);

    QVERIFY(page().L[static_cast<std::size_t>(option)]->isChecked());
    QCOMPARE(m_rig->linkBytes(), bytes);
}

void PhaseTestPanelTest::selectingKiSendsTheOffCommandTwice() {
    select(0);
    QVERIFY(settle(m_rig->board));
    m_rig->port.clearTrace();

    select(6);

    // A selection sends off before its own value, and the value of Ki is off as well, so 16 goes
    // out twice.
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 16, 99, 0, 16}));
}

void PhaseTestPanelTest::clickOnTheSelectedOptionSendsNothing() {
    // Option 7 is the selected one from the start, so this click must leave the trace empty.
    select(7);
    QVERIFY(settle(m_rig->board));
    QVERIFY(m_rig->port.trace().empty());

    select(10);
    // The second click finds option 10 already checked: one pair of commands is expected, not two.
    select(10);
    QCOMPARE(m_rig->linkBytes(), (Bytes{110, 0, 16, 110, 0, 4}));
}

void PhaseTestPanelTest::plusTerminalsCannotBeSelected() {
    for (const int plus : {1, 4, 9, 12, 16, 19}) {
        QVERIFY(!page().L[static_cast<std::size_t>(plus)]->isEnabled());
        select(plus);
        QVERIFY(!page().L[static_cast<std::size_t>(plus)]->isChecked());
    }
    // The starting choices of the three groups must survive the clicks on the disabled options.
    QVERIFY(page().L[6]->isChecked());
    QVERIFY(page().L[7]->isChecked());
    QVERIFY(page().L[14]->isChecked());
    QVERIFY(settle(m_rig->board));
    QVERIFY(m_rig->port.trace().empty());
}

void PhaseTestPanelTest::leptetWalksThePhaseCycle() {
    select(20);
    QVERIFY(settle(m_rig->board));
    m_rig->port.clearTrace();

    Bytes expected;
    for (const auto& [option, coil] : {std::pair{18, 2}, {17, 4}, {15, 8}, {20, 1}}) {
        QTest::mouseClick(page().Leptet[2], Qt::LeftButton);
        QCOMPARE(page().phaseGroups[2]->checkedId(), option);
        // The trace is not cleared between clicks, so the expected bytes pile up: four clicks of
        // six bytes, 24 in order, ending back at L1.
        expected.insert(expected.end(), {120, 0, 16, 120, 0, static_cast<std::uint8_t>(coil)});
    }
    QCOMPARE(m_rig->linkBytes(), expected);
}

void PhaseTestPanelTest::leptetFromKiSelectsL1() {
    // Both groups still stand on Ki, from where the button goes to L1: option 0 in the first
    // group, option 13 in the second.
    QTest::mouseClick(page().Leptet[0], Qt::LeftButton);
    QTest::mouseClick(page().Leptet[1], Qt::LeftButton);

    QVERIFY(page().L[0]->isChecked());
    QVERIFY(page().L[13]->isChecked());
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 16, 99, 0, 1, 110, 0, 16, 110, 0, 1}));
}

void PhaseTestPanelTest::selectionUnderLoadStopsTheLoadFirst() {
    // Two steps, each clicked once the one before is sent, as TapFel is disabled until then.
    for (int step = 0; step < 2; ++step) {
        QTest::mouseClick(page().TapFel, Qt::LeftButton);
        QVERIFY(settle(m_rig->board));
    }
    QCOMPARE(m_rig->state.loadLevel, 2);
    m_rig->port.clearTrace();

    select(13);

    // Stopping the load sends off to the three groups; the usual off and coil pair for 110
    // follows, which is why 110, 0, 16 appears twice.
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 16, 110, 0, 16, 120, 0, 16, 110, 0, 16, 110, 0, 1}));
    QCOMPARE(m_rig->state.loadLevel, 0);
    QCOMPARE(page().Taptext->text(), QStringLiteral("0%"));
}

QTEST_MAIN(PhaseTestPanelTest)
#include "phase_test_panel_test.moc"
