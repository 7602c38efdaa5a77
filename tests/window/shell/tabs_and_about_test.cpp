/*
 * Checks the about box, and what a change of tab does to the printer port and to the pulse
 * generator. The tests click the real tab strip and then look at the recorded port trace or at the
 * generator's timer and controls. Requests to the board link have to be settled before the trace
 * is read or cleared, or a write still under way would be missed or counted in the wrong place.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "lifecycle_rig.h"
#include "window/form/environment.h"
#include "window/shell/lap.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::testing::kData;
using quellar::testing::LifecycleRig;
using quellar::testing::settle;
using quellar::testing::writesTo;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;

class TabsAndAboutTest : public QObject {
    Q_OBJECT

  private slots:
    void aboutBoxShowsTheFourLines();
    void pcLinkTabIdlesTheLinesEveryTime();
    void otherTabsLeaveThePortAlone();
    void clickOnTheTabStripStopsTheGenerator();
    void keyboardFocusOnTheTabStripStopsTheGenerator();
};

namespace {

// Sends a real mouse click to the middle of the tab. Setting the current index would change the
// page without a click, and a click on the tab already in front would then have no counterpart.
void clickTab(LifecycleRig& rig, int index) {
    QTabBar* bar = rig.lap->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Once every request of the board link is carried out.
int writesToData(const LifecycleRig& rig) {
    // QVERIFY cannot be used in a function that returns a value, so a link that does not settle is
    // reported as -1. No count of writes equals that, and the caller's comparison fails.
    if (!settle(rig.lap->boardLink())) {
        return -1;
    }
    return int(writesTo(rig.port.trace(), kData).size());
}

bool generatorRunning(LifecycleRig& rig) {
    return rig.lap->diagnostics().generator().timer().isActive();
}

// Stopping from outside must undo everything that starting did: the timer rests, the button is no
// longer pressed in, and the nine boxes `Bitcim_0` to `Bitcim_8` can be used again.
void checkGeneratorStoppedFromOutside(LifecycleRig& rig) {
    QVERIFY(!generatorRunning(rig));
    QVERIFY(!rig.control<QPushButton>(QStringLiteral("Impulzus"))->isChecked());
    for (int bit = 0; bit < 9; ++bit) {
        QVERIFY(rig.control<QCheckBox>(QStringLiteral("Bitcim_%1").arg(bit))->isEnabled());
    }
}

}  // namespace

void TabsAndAboutTest::aboutBoxShowsTheFourLines() {
    LifecycleRig rig;
    rig.start();
    rig.lap->menus().Nev->trigger();
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    const auto& about = rig.dialogs.messages.front();
    QCOMPARE(about.icon, MessageIcon::Information);
    QCOMPARE(about.buttons, MessageButtons::Ok);
    QCOMPARE(about.title, quellar::window::form::kApplicationTitle);
    const QStringList lines = about.text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QString::fromUtf8("Tamax1 CNC Vezérlő, Quellar program, integrált bújtatott "
                                         "soros adatátvitellel."));
    QCOMPARE(lines[1], QString::fromUtf8("Verzió:  2 . 2 . 0"));
    // The wording of the third line is left open; it only has to be there.
    QVERIFY(!lines[2].isEmpty());
    QCOMPARE(lines[3], QString::fromUtf8("A kapcsolási rajzért és a részletekért kérem látogassa "
                                         "meg weblapomat."));
}

void TabsAndAboutTest::pcLinkTabIdlesTheLinesEveryTime() {
    LifecycleRig rig;
    rig.start();
    // The second round shows that the lines are idled on each entry to the page and not just on
    // the first.
    for (int round = 0; round < 2; ++round) {
        // Something (the generator, a direct output) left both link lines high.
        QVERIFY(settle(rig.lap->boardLink()));
        // Start-up or the previous round may have left the lines low already, so they are raised
        // again. The trace is cleared just before the click so that only the click's own write is
        // counted: 0xFF without bits 5 and 7, which is 0x5F.
        rig.port.inner().write(kData, 0xFF);
        rig.port.clearTrace();
        clickTab(rig, 2);
        QCOMPARE(rig.lap->tabs()->currentIndex(), 2);
        QVERIFY(settle(rig.lap->boardLink()));
        QCOMPARE(rig.port.trace().size(), std::size_t{1});
        QCOMPARE(rig.port.trace().front().address, kData);
        QCOMPARE(rig.port.trace().front().value, std::uint8_t{0x5F});
        // Leaves the page, so that the next round's click is a change of page again.
        clickTab(rig, 1);
    }
}

void TabsAndAboutTest::otherTabsLeaveThePortAlone() {
    LifecycleRig rig;
    rig.start();
    rig.port.clearTrace();
    clickTab(rig, 1);
    clickTab(rig, 3);
    clickTab(rig, 0);
    // The PC-Link tab clicked again while in front is no new page.
    clickTab(rig, 2);
    clickTab(rig, 2);
    // The single write belongs to the first click on tab 2. Tabs 1, 3 and 0 and the repeated click
    // add nothing.
    QCOMPARE(writesToData(rig), 1);
}

void TabsAndAboutTest::clickOnTheTabStripStopsTheGenerator() {
    LifecycleRig rig;
    rig.start();
    clickTab(rig, 1);
    rig.control<QPushButton>(QStringLiteral("Impulzus"))->setChecked(true);
    QVERIFY(generatorRunning(rig));
    QVERIFY(!rig.control<QCheckBox>(QStringLiteral("Bitcim_0"))->isEnabled());
    // A click on the tab already in front counts too.
    clickTab(rig, 1);
    checkGeneratorStoppedFromOutside(rig);
}

void TabsAndAboutTest::keyboardFocusOnTheTabStripStopsTheGenerator() {
    LifecycleRig rig;
    rig.start();
    clickTab(rig, 1);
    // Qt gives keyboard focus only to widgets in the active window, so without this setFocus()
    // below would not reach the tab strip.
    QApplication::setActiveWindow(rig.lap.get());
    // The click takes the focus to the button; the keyboard then takes it to the tab strip.
    QTest::mouseClick(rig.control<QPushButton>(QStringLiteral("Impulzus")), Qt::LeftButton);
    QVERIFY(generatorRunning(rig));
    // If the strip already had the focus, setFocus() would cause no focus event and the check
    // after it would prove nothing.
    QVERIFY(!rig.lap->tabs()->tabBar()->hasFocus());
    rig.lap->tabs()->tabBar()->setFocus(Qt::TabFocusReason);
    checkGeneratorStoppedFromOutside(rig);
}

QTEST_MAIN(TabsAndAboutTest)
#include "tabs_and_about_test.moc"
