/*
 * Raises the load one level per click on TapFel, drops it with TapStop, and checks the display,
 * the warning and the bytes sent. kLevels is the expected table, with level n at index n - 1. The
 * boxes TulH and Teh200 decide how far the steps may go; a step beyond that beeps and changes
 * nothing. Tests click through step(), which waits for the send, because TapFel is disabled until
 * the send has ended.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "diagnostics_rig.h"
#include "window/widgets/led_bar.h"

using quellar::testing::clickIndicator;
using quellar::testing::DiagnosticsRig;
using quellar::testing::settle;
using Bytes = std::vector<std::uint8_t>;

namespace {

const QColor kGreen{0, 255, 0};
const QColor kYellow{255, 255, 0};
const QColor kRed{255, 0, 0};

// What one level shows and sends. The bar value is the level's share of twelve, rounded: level 5
// gives 500 / 12 = 41.67, so 42, half of the percentage in the text.
struct Level {
    const char* text;
    QColor colour;
    int led;
    // Axis code, 0, then one bit for the coil. Level 5: (5 - 1) % 3 = 1 picks Y, 110, and (5 - 1)
    // / 3 = 1 picks L2, 1 << 1 = 2.
    Bytes command;
};

// Levels 1..12: X, Y, Z in turn on L1, then L2, L3, L4.
const std::array<Level, 12> kLevels{{
    {" 16.66%", kGreen, 8, {99, 0, 1}},
    {" 33.33%", kGreen, 17, {110, 0, 1}},
    {" 50%", kGreen, 25, {120, 0, 1}},
    {" 66.66%", kGreen, 33, {99, 0, 2}},
    {" 83.33%", kGreen, 42, {110, 0, 2}},
    {" 100%", kGreen, 50, {120, 0, 2}},
    {" 116.6%", kYellow, 58, {99, 0, 4}},
    {" 133.3%", kYellow, 67, {110, 0, 4}},
    {" 150%", kYellow, 75, {120, 0, 4}},
    {" 166.6%", kRed, 83, {99, 0, 8}},
    {" 183.3%", kRed, 92, {110, 0, 8}},
    {" 200%", kRed, 100, {120, 0, 8}},
}};

}  // namespace

class LoadTestPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void everyLevelWithBothPermissions();
    void permissionsGateTheSteps_data();
    void permissionsGateTheSteps();
    void warningLightsFromLevelEight();
    void tapStopSwitchesEverythingOff();
    void firstStepSwitchesASelectedPhaseOff();
    void tapFelIsDisabledWhileItSends();

  private:
    const quellar::window::test_pages::PcLinkPage& page() const {
        return m_rig->pages.pcLinkPage();
    }
    // A click on TapFel and the wait for its send: the button takes no click before.
    void step() {
        // With the button disabled the click would be lost, so a loop that did not wait would end
        // at a lower level than it counted.
        QTest::mouseClick(page().TapFel, Qt::LeftButton);
        QVERIFY(settle(m_rig->board));
    }
    QColor textColour() const { return page().Taptext->palette().color(QPalette::Text); }
    QColor warningBackground() const { return page().Figy2->palette().color(QPalette::Window); }

    std::unique_ptr<DiagnosticsRig> m_rig;
};

void LoadTestPanelTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>();
    m_rig->showPage(1);
}

void LoadTestPanelTest::cleanup() {
    m_rig.reset();
}

void LoadTestPanelTest::everyLevelWithBothPermissions() {
    clickIndicator(page().TulH);
    clickIndicator(page().Teh200);
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        // Cleared before each step, so that the bytes compared below are those of this level
        // alone.
        m_rig->port.clearTrace();
        step();
        const Level& level = kLevels[i];
        QCOMPARE(m_rig->state.loadLevel, static_cast<int>(i + 1));
        QCOMPARE(page().Taptext->text(), QString::fromLatin1(level.text));
        QCOMPARE(textColour(), level.colour);
        QCOMPARE(page().LEDsav->level(), level.led);
        QCOMPARE(m_rig->linkBytes(), level.command);
        QVERIFY(page().TapFel->isEnabled());
    }
    QCOMPARE(m_rig->dialogs.beeps, 0);

    // At the top a step sends the last phase again and the level stays.
    m_rig->port.clearTrace();
    step();
    QCOMPARE(m_rig->state.loadLevel, 12);
    QCOMPARE(page().Taptext->text(), QStringLiteral(" 200%"));
    QCOMPARE(m_rig->linkBytes(), (Bytes{120, 0, 8}));
}

// The last level each choice allows: 6 is 100%, 9 is 150%. Teh200 counts only together with TulH;
// that pair is covered by the test that climbs to level 12.
void LoadTestPanelTest::permissionsGateTheSteps_data() {
    QTest::addColumn<bool>("tulH");
    QTest::addColumn<bool>("teh200");
    QTest::addColumn<int>("highest");

    QTest::newRow("no permission") << false << false << 6;
    QTest::newRow("150%") << true << false << 9;
    QTest::newRow("200% alone permits nothing") << false << true << 6;
}

void LoadTestPanelTest::permissionsGateTheSteps() {
    QFETCH(bool, tulH);
    QFETCH(bool, teh200);
    QFETCH(int, highest);

    // setChecked emits toggled but not clicked, so the limit has to work without a real click on
    // the box.
    page().TulH->setChecked(tulH);
    page().Teh200->setChecked(teh200);
    for (int i = 0; i < highest; ++i) {
        step();
    }
    QCOMPARE(m_rig->dialogs.beeps, 0);
    // Level 6 is entry 5, " 100%" with the bar at 50.
    const auto& shown = kLevels[static_cast<std::size_t>(highest - 1)];
    m_rig->port.clearTrace();

    step();

    // One beep; everything stays as it was and nothing is sent.
    QCOMPARE(m_rig->dialogs.beeps, 1);
    QCOMPARE(m_rig->state.loadLevel, highest);
    QCOMPARE(page().Taptext->text(), QString::fromLatin1(shown.text));
    QCOMPARE(page().LEDsav->level(), shown.led);
    QVERIFY(m_rig->port.trace().empty());
    QVERIFY(page().TapFel->isEnabled());
}

// Level 7, 116.6%, is already yellow but still without a warning; level 8 brings it. TulH alone is
// enough to get there, as it permits up to 9.
void LoadTestPanelTest::warningLightsFromLevelEight() {
    page().TulH->setChecked(true);
    for (int level = 1; level <= 7; ++level) {
        step();
    }
    QVERIFY(!page().Figy->isEnabled());
    QVERIFY(!page().Figy2->isEnabled());

    step();
    QVERIFY(page().Figy->isEnabled());
    QVERIFY(page().Figy2->isEnabled());
    QCOMPARE(warningBackground(), kRed);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(page().LEDsav->marks(), (std::optional<std::pair<int, int>>{{75, 50}}));

    // Unticking a permission does not lower the load; it only refuses the next step.
    page().TulH->setChecked(false);
    step();
    QCOMPARE(m_rig->state.loadLevel, 8);
    QVERIFY(page().Figy->isEnabled());
    QCOMPARE(warningBackground(), kRed);
}

// Ten steps need both permissions and reach the red levels, so each value checked after the stop
// differs from its resting state beforehand. The stop sends an off command, third byte 16, to X, Y
// and Z in that order, and takes back both permissions.
void LoadTestPanelTest::tapStopSwitchesEverythingOff() {
    page().TulH->setChecked(true);
    page().Teh200->setChecked(true);
    for (int level = 1; level <= 10; ++level) {
        step();
    }
    m_rig->port.clearTrace();

    QTest::mouseClick(page().TapStop, Qt::LeftButton);

    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 16, 110, 0, 16, 120, 0, 16}));
    QCOMPARE(m_rig->state.loadLevel, 0);
    QCOMPARE(page().LEDsav->level(), 0);
    QVERIFY(!page().LEDsav->marks());
    QCOMPARE(page().Taptext->text(), QStringLiteral("0%"));
    QCOMPARE(textColour(), kGreen);
    QVERIFY(!page().TulH->isChecked());
    QVERIFY(!page().Teh200->isChecked());
    QVERIFY(!page().Figy->isEnabled());
    QVERIFY(!page().Figy2->isEnabled());
    QCOMPARE(warningBackground(), QApplication::palette().color(QPalette::Button));
    QVERIFY(page().TapFel->isEnabled());

    // The count starts again from the bottom.
    m_rig->port.clearTrace();
    step();
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 1}));
}

// Option 13 belongs to Y and option 3 to X. The first step must put both motors back on their off
// options, 7 and 6, before it loads the supply: two off commands for X, two for Y, then {99, 0, 1}
// of level 1. Z had no phase selected and gets no command.
void LoadTestPanelTest::firstStepSwitchesASelectedPhaseOff() {
    clickIndicator(page().L[13]);
    clickIndicator(page().L[3]);
    QVERIFY(settle(m_rig->board));
    m_rig->port.clearTrace();

    step();

    QVERIFY(page().L[6]->isChecked());
    QVERIFY(page().L[7]->isChecked());
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 16, 99, 0, 16, 110, 0, 16, 110, 0, 16, 99, 0, 1}));
    QCOMPARE(m_rig->state.loadLevel, 1);
}

// Two sends with a start and an end each make four records, and the button must be disabled in all
// of them, even as transferFinished arrives. A second step from the extra click would show as
// level 2 and as further records.
void LoadTestPanelTest::tapFelIsDisabledWhileItSends() {
    // TapFel as each send is posted and as its end is taken in.
    std::vector<bool> enabledAtStartsAndEnds;
    const auto record = [&] { enabledAtStartsAndEnds.push_back(page().TapFel->isEnabled()); };
    connect(&m_rig->board, &quellar::window::board_link::BoardLink::transferStarted, this, record);
    connect(&m_rig->board, &quellar::window::board_link::BoardLink::transferFinished, this, record);

    QTest::mouseClick(page().TapFel, Qt::LeftButton);
    QVERIFY(!page().TapFel->isEnabled());
    // An impatient second click is no second step.
    QTest::mouseClick(page().TapFel, Qt::LeftButton);
    QVERIFY(settle(m_rig->board));
    QVERIFY(page().TapFel->isEnabled());
    QCOMPARE(m_rig->state.loadLevel, 1);

    QTest::mouseClick(page().TapStop, Qt::LeftButton);
    QVERIFY(!page().TapFel->isEnabled());
    QVERIFY(settle(m_rig->board));
    QVERIFY(page().TapFel->isEnabled());

    QCOMPARE(enabledAtStartsAndEnds, std::vector<bool>(4, false));
}

QTEST_MAIN(LoadTestPanelTest)
#include "load_test_panel_test.moc"
