#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <memory>

#include "core/board/messages.h"
#include "core/board/pin_map.h"
#include "core/diagnostics/jog_flags.h"
#include "link_window_rig.h"
#include "window/form/menu_bar.h"
#include "window/port_tools/port_monitor_window.h"
#include "window/port_tools/port_tools.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/pulse_generator.h"

using quellar::board::BoardRevision;
using quellar::testing::kData;
using quellar::testing::LinkWindowRig;
using quellar::window::form::MessageIcon;
using quellar::window::port_tools::PortMonitorWindow;

namespace {

constexpr std::uint32_t kControl = 0x37A;

}  // namespace

class PortMonitorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuItemOpensTheMonitor();
    void recordsOnlyWhileOpen();
    void recordingOfAWholeRunIsLeftAsItWas();
    void uploadShowsItsFieldsPerAxis();
    void coilCommandShowsAxisAndTerminal();
    void jogShowsAsStepPulses();
    void shortPhaseShowsAsATimingViolation();
    void registersShowEachBitWithItsSignal_data();
    void registersShowEachBitWithItsSignal();
    void clearStartsTheLogAgain();
    void vcdHoldsTheWritesSinceOpening();
    void vcdThatCannotBeWrittenIsTold();
    void withoutARecorderNothingIsWatched();

  private:
    PortMonitorWindow& openMonitor();
    QTreeWidget* entries() const { return m_monitor->findChild<QTreeWidget*>("FigyeloUzenetek"); }
    QString label(const QString& name) const { return m_monitor->findChild<QLabel*>(name)->text(); }
    quellar::trace::RecordingPort& recorder() { return m_rig->port; }

    std::unique_ptr<LinkWindowRig> m_rig;
    PortMonitorWindow* m_monitor = nullptr;
};

void PortMonitorWindowTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
    // As the program runs without --vcd: the recorder is there, but off.
    m_rig->environment.recorder = &m_rig->port;
    recorder().setRecording(false);
    recorder().clearTrace();
}

void PortMonitorWindowTest::cleanup() {
    m_monitor = nullptr;
    m_rig.reset();
}

PortMonitorWindow& PortMonitorWindowTest::openMonitor() {
    m_rig->lap->menus().MBPortMonitor->trigger();
    m_monitor = &m_rig->lap->portTools().portMonitor();
    return *m_monitor;
}

void PortMonitorWindowTest::menuItemOpensTheMonitor() {
    openMonitor();
    QVERIFY(m_monitor->isVisible());
    QCOMPARE(m_monitor->windowTitle(), QStringLiteral("Port figyelő"));
    QVERIFY(!m_monitor->isModal());
    // A second choice of the item shows the same window.
    m_rig->lap->menus().MBPortMonitor->trigger();
    QCOMPARE(&m_rig->lap->portTools().portMonitor(), m_monitor);
}

void PortMonitorWindowTest::recordsOnlyWhileOpen() {
    openMonitor();
    QVERIFY(m_monitor->watching());
    QVERIFY(recorder().recording());
    m_rig->board().write(kData, 0x01);
    m_monitor->refresh();
    // The monitor keeps its own copy: the recorder's trace does not grow while it is open.
    QVERIFY(recorder().trace().empty());

    m_monitor->close();
    QVERIFY(!m_monitor->watching());
    QVERIFY(!recorder().recording());
    for (const QTimer* timer : m_monitor->findChildren<QTimer*>()) {
        QVERIFY(!timer->isActive());
    }
    m_rig->board().write(kData, 0x02);
    QVERIFY(recorder().trace().empty());

    // Open again: a fresh log.
    openMonitor();
    QCOMPARE(entries()->topLevelItemCount(), 0);
    QVERIFY(recorder().recording());
}

void PortMonitorWindowTest::recordingOfAWholeRunIsLeftAsItWas() {
    recorder().setRecording(true);
    m_rig->board().write(kData, 0x01);
    openMonitor();
    m_rig->board().write(kData, 0x02);
    m_monitor->refresh();
    m_monitor->close();
    QVERIFY(recorder().recording());
    QCOMPARE(recorder().trace().size(), std::size_t{2});
}

void PortMonitorWindowTest::uploadShowsItsFieldsPerAxis() {
    openMonitor();
    quellar::board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.axes[0].tf = 91;
    values.axes[0].t1 = 244;
    values.pathSteps = 1000;
    values.tolerance = 1;
    values.fullStep[2] = true;
    QVERIFY(m_rig->board().send(quellar::board::uploadStream(values)));
    m_monitor->refresh();

    QCOMPARE(entries()->topLevelItemCount(), 1);
    const QTreeWidgetItem* upload = entries()->topLevelItem(0);
    QCOMPARE(upload->text(1), QStringLiteral("Feltöltés"));
    QCOMPARE(upload->text(2),
             QStringLiteral("Setup adatok: funkció 0, tuningút 1000 lépés, tűrés 1"));
    QCOMPARE(upload->childCount(), 3);
    QCOMPARE(upload->child(0)->text(2),
             QStringLiteral("X tengely: TF 91, T1 244, T2 24, T3 24, egész léptetés: nem"));
    QCOMPARE(upload->child(2)->text(2),
             QStringLiteral("Z tengely: TF 24, T1 24, T2 24, T3 24, egész léptetés: igen"));
    QVERIFY(upload->isExpanded());
}

void PortMonitorWindowTest::coilCommandShowsAxisAndTerminal() {
    openMonitor();
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::Y, quellar::board::Coil::L3));
    m_monitor->refresh();
    QCOMPARE(entries()->topLevelItemCount(), 1);
    QCOMPARE(entries()->topLevelItem(0)->text(1), QStringLiteral("Tekercsparancs"));
    QCOMPARE(entries()->topLevelItem(0)->text(2), QStringLiteral("Y tengely: L3"));
}

void PortMonitorWindowTest::jogShowsAsStepPulses() {
    openMonitor();
    // Start from low lines, as after the bit clearing.
    m_rig->board().write(kData, 0x00);
    m_rig->control<QPushButton>("Impulzus")->click();
    auto& generator = m_rig->lap->diagnostics().generator();
    generator.jogFlags().set(quellar::diagnostics::JogFlag::ZWithDir);
    for (int tick = 0; tick < 4; ++tick) {
        // The longest interval the generator runs at passes between ticks.
        m_rig->clock.advance(std::chrono::seconds(1));
        generator.timer1Tick();
    }
    m_rig->control<QPushButton>("Impulzus")->click();
    m_monitor->refresh();

    QCOMPARE(entries()->topLevelItemCount(), 1);
    const QTreeWidgetItem* steps = entries()->topLevelItem(0);
    QCOMPARE(steps->text(1), QStringLiteral("Léptetés"));
    QVERIFY2(steps->text(2).startsWith(QStringLiteral("Z tengely, irány 1: 4 lépés impulzus")),
             qPrintable(steps->text(2)));
    QVERIFY(steps->child(0)->text(2).contains(QStringLiteral("PC-Link módban ne léptessen")));
}

void PortMonitorWindowTest::shortPhaseShowsAsATimingViolation() {
    openMonitor();
    const auto clock = static_cast<std::uint8_t>(1U << m_rig->board().pins().LinkClock);
    // The clock line up and down again with no time between: the clock stands still.
    m_rig->board().write(kData, 0x00);
    m_rig->board().write(kData, clock);
    m_rig->board().write(kData, 0x00);
    m_monitor->refresh();

    QStringList kinds;
    for (int row = 0; row < entries()->topLevelItemCount(); ++row) {
        kinds << entries()->topLevelItem(row)->text(1);
    }
    QVERIFY2(kinds.contains(QStringLiteral("Időzítési hiba")), qPrintable(kinds.join(", ")));
    QCOMPARE(entries()->topLevelItem(0)->text(0), QStringLiteral("0.000 s"));
}

void PortMonitorWindowTest::registersShowEachBitWithItsSignal_data() {
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("V4.x XStep at 1") << BoardRevision::V40 << "FigyeloAdatBit_6"
                                     << "XStep\n1";
    QTest::newRow("V4.x shared bit") << BoardRevision::V40 << "FigyeloAdatBit_5"
                                     << "YDir\nLinkData\n0";
    QTest::newRow("V4.x bit without signal") << BoardRevision::V40 << "FigyeloAdatBit_0"
                                             << "D0\n0";
    QTest::newRow("V3.2 bit 6") << BoardRevision::V32 << "FigyeloAdatBit_6"
                                << "ZStep\n1";
    QTest::newRow("relay") << BoardRevision::V32 << "FigyeloVezerloBit_1"
                           << "Spindle\n1";
    QTest::newRow("control bit 0") << BoardRevision::V40 << "FigyeloVezerloBit_0"
                                   << "C0\n0";
}

void PortMonitorWindowTest::registersShowEachBitWithItsSignal() {
    QFETCH(BoardRevision, revision);
    QFETCH(QString, cell);
    QFETCH(QString, text);

    m_rig->board().setRevision(revision);
    openMonitor();
    QCOMPARE(label("FigyeloAdat"), QStringLiteral("nincs még írás"));
    m_rig->board().write(kData, 0x44);
    m_rig->board().write(kControl, 0x02);
    m_monitor->refresh();
    QCOMPARE(label("FigyeloAdat"), QStringLiteral("0x378: 0x44"));
    QCOMPARE(label("FigyeloVezerlo"), QStringLiteral("0x37A: 0x02"));
    QCOMPARE(label(cell), text);
}

void PortMonitorWindowTest::clearStartsTheLogAgain() {
    openMonitor();
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::X, quellar::board::Coil::L1));
    m_monitor->refresh();
    QCOMPARE(entries()->topLevelItemCount(), 1);
    QTest::mouseClick(m_monitor->findChild<QPushButton*>("FigyeloTorles"), Qt::LeftButton);
    QCOMPARE(entries()->topLevelItemCount(), 0);
    QVERIFY(label("FigyeloAdat").startsWith(QStringLiteral("0x378: ")));
}

void PortMonitorWindowTest::vcdHoldsTheWritesSinceOpening() {
    m_rig->board().write(kData, 0xAA);  // before the monitor: not in the file
    openMonitor();
    m_rig->board().write(kData, 0x40);
    m_rig->board().write(kControl, 0x02);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nyom"));
    m_rig->dialogs.chooseFile(path);
    QTest::mouseClick(m_monitor->findChild<QPushButton*>("FigyeloVcdMentes"), Qt::LeftButton);

    const auto& asked = m_rig->dialogs.fileDialogs.back();
    QCOMPARE(asked.filter, QStringLiteral("VCD fájl (*.vcd)|*.vcd"));
    QFile file(path + QStringLiteral(".vcd"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString vcd = QString::fromUtf8(file.readAll());
    QVERIFY(vcd.contains(QStringLiteral("XStep")));
    QVERIFY(vcd.contains(QStringLiteral("Spindle")));
    // The data register starts at the first write since opening, 0x40: only bit 6 is 1.
    QVERIFY2(vcd.contains(QStringLiteral("1'")), qPrintable(vcd));
    QVERIFY(label("FigyeloAllapot").contains(QStringLiteral("Mentve: nyom.vcd (2 írás).")));
}

void PortMonitorWindowTest::vcdThatCannotBeWrittenIsTold() {
    openMonitor();
    QTemporaryDir folder;
    m_rig->dialogs.chooseFile(folder.filePath(QStringLiteral("nincs/ilyen/mappa.vcd")));
    const std::size_t told = m_rig->dialogs.messages.size();
    m_monitor->saveVcd();
    QCOMPARE(m_rig->dialogs.messages.size(), told + 1);
    QCOMPARE(m_rig->dialogs.messages.back().icon, MessageIcon::None);
    QVERIFY(
        m_rig->dialogs.messages.back().text.startsWith(QStringLiteral("A VCD fájl nem írható")));
}

void PortMonitorWindowTest::withoutARecorderNothingIsWatched() {
    m_rig->environment.recorder = nullptr;
    openMonitor();
    QVERIFY(!m_monitor->watching());
    QVERIFY(!m_monitor->findChild<QPushButton*>("FigyeloVcdMentes")->isEnabled());
    QVERIFY(label("FigyeloAllapot").contains(QStringLiteral("nem figyelhető")));
}

QTEST_MAIN(PortMonitorWindowTest)
#include "port_monitor_window_test.moc"
