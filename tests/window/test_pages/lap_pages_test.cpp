/*
 * Builds the complete main window and checks that the diagnostics pages sit on its tabs 1 to 3 and
 * that direct output ends up at the window's own port.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "diagnostics_rig.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"
#include "window_fixture.h"

using quellar::testing::clickIndicator;
using quellar::testing::settle;
using quellar::testing::WindowFixture;

// The three pages as parts of the main window, on the pages of its tab control.
class LapPagesTest : public QObject {
    Q_OBJECT

  private slots:
    void pagesStandOnTheirTabs();
    void directOutputReachesTheWindowsPort();
};

void LapPagesTest::pagesStandOnTheirTabs() {
    WindowFixture window;
    QTabWidget* tabs = window.lap().tabs();
    const std::array<std::pair<const char*, int>, 6> controls{{
        {"Impulzus", 1},
        {"Bitcim_8", 1},
        {"L_20", 2},
        {"TapStop", 2},
        {"LEDsav", 2},
        {"InfoT", 3},
    }};
    // isAncestorOf holds at any depth, so a control inside a frame on the tab counts as well. The
    // name is the failure message, as the loop has no data rows to tell them apart.
    for (const auto& [name, tab] : controls) {
        QWidget* control = window.control(QString::fromLatin1(name));
        QVERIFY2(tabs->widget(tab)->isAncestorOf(control), name);
    }
    // window() gives the top-level widget, so this fails if the page were a window of its own.
    QCOMPARE(window.lap().diagnostics().testPage().Impulzus->window(),
             static_cast<QWidget*>(&window.lap()));
    // The timer found by name on the tab must be the very object the generator uses, not a second
    // one.
    QCOMPARE(tabs->widget(1)->findChild<quellar::window::test_pages::GeneratorTimer*>("Timer1"),
             &window.lap().diagnostics().generator().timer());
}

void LapPagesTest::directOutputReachesTheWindowsPort() {
    WindowFixture window;
    window.lap().tabs()->setCurrentIndex(1);
    const auto& page = window.lap().diagnostics().testPage();
    page.LPT->setCurrentRow(0);
    clickIndicator(page.Bitcim[0]);
    clickIndicator(page.Bitcim[7]);

    QTest::mouseClick(page.Kuld, Qt::LeftButton);
    QVERIFY(settle(window.lap().boardLink()));

    // Boxes 0 and 7 make 0x81; the relay box is unticked, so control is 0.
    QCOMPARE(window.port.read(0x378), std::uint8_t{0x81});
    QCOMPARE(window.port.read(0x37A), std::uint8_t{0x00});
}

QTEST_MAIN(LapPagesTest)
#include "lap_pages_test.moc"
