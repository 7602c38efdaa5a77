/*
 * Drives the port monitor window against a simulated port and checks what it shows of the bytes
 * written to the data and control registers. A new rig is built before a test and dropped after
 * it, so no log, register value or window carries over. A typical test opens the monitor, writes
 * through the board, waits with settle() until the writes are out, calls refresh() and then reads
 * the widgets by object name. Recorder, board and window share the rig's clock, which the tests
 * advance by hand, so step rates, timing violations and VCD time stamps come out the same on any
 * machine.
 */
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
#include "core/port/simulated_port.h"
#include "link_window_rig.h"
#include "window/form/menu_bar.h"
#include "window/port_tools/port_check_window.h"
#include "window/port_tools/port_monitor_window.h"
#include "window/port_tools/port_tools.h"
#include "window/port_tools/timing_diagram.h"
#include "window/port_tools/wiring_walk.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/pulse_generator.h"

using quellar::board::BoardRevision;
using quellar::testing::kData;
using quellar::testing::LinkWindowRig;
using quellar::testing::settle;
using quellar::window::form::MessageIcon;
using quellar::window::port_tools::PortMonitorWindow;

namespace {

// Control register, two above the data register that the labels show as 0x378. In these tests its
// bit 1 drives the spindle relay.
constexpr std::uint32_t kControl = 0x37A;

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared. The exceptions are
// init(), cleanup() and the slots ending in _data, which only supply rows to the test of the same
// name.
class PortMonitorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init() before and cleanup() after a test function, and again around each row
    // of a data-driven one, so rows cannot influence each other either.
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
    void relayCellIsLitWhileTheRelayIsOn_data();
    void relayCellIsLitWhileTheRelayIsOn();
    void opensOnTheValuesWrittenLast();
    void nothingWrittenYetIsSaid();
    void wiringWalkShowsAsTheWalk();
    void diagramFollowsTheTraffic();
    void diagramPausedTooLongIsDrawnAgainFromTheKeptWrites();
    void clearStartsTheLogAgain();
    void vcdHoldsTheWritesSinceOpening();
    void vcdThatCannotBeWrittenIsTold();
    void withoutARecorderNothingIsWatched();

  private:
    // Once every request asked before is out, as the operator comes to the menu after them.
    PortMonitorWindow& openMonitor();
    // The lookups go by object name and search below m_monitor, so openMonitor() has to come
    // first. findChild gives null for an unknown name, and label() dereferences the result at
    // once: renaming a widget in the window means renaming it here.
    QTreeWidget* entries() const { return m_monitor->findChild<QTreeWidget*>("FigyeloUzenetek"); }
    QString label(const QString& name) const { return m_monitor->findChild<QLabel*>(name)->text(); }
    // The rig's own recorder, whatever environment.recorder points at. The tests that swap that
    // pointer for another recorder or for null do not change what this returns.
    quellar::trace::RecordingPort& recorder() { return m_rig->port; }

    // Owns the whole setup, the monitor window included. m_monitor below is only a borrowed
    // pointer into it, valid from openMonitor() until the rig is reset.
    std::unique_ptr<LinkWindowRig> m_rig;
    PortMonitorWindow* m_monitor = nullptr;
};

void PortMonitorWindowTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
    // As the program runs without --vcd: the recorder is there, but off.
    recorder().setRecording(false);
    // Drops whatever was recorded while the rig was being built. Tests that look for an empty
    // trace, or for an exact number of writes in it, count from here.
    recorder().clearTrace();
}

void PortMonitorWindowTest::cleanup() {
    // The window goes away with the rig, so the borrowed pointer is cleared first and never
    // dangles between tests.
    m_monitor = nullptr;
    m_rig.reset();
}

PortMonitorWindow& PortMonitorWindowTest::openMonitor() {
    // Without this wait, bytes still queued from earlier requests would go out after the monitor
    // starts watching and would turn up as extra entries in its log.
    settle(m_rig->board());
    m_rig->lap->menus().MBPortMonitor->trigger();
    m_monitor = &m_rig->lap->portTools().portMonitor();
    return *m_monitor;
}

void PortMonitorWindowTest::menuItemOpensTheMonitor() {
    openMonitor();
    QVERIFY(m_monitor->isVisible());
    QCOMPARE(m_monitor->windowTitle(), QStringLiteral("Port figyelő"));
    // The operator must be able to go on using the main window while the monitor is open.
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
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    // The monitor keeps its own copy: the recorder's trace does not grow while it is open.
    QVERIFY(recorder().trace().empty());

    m_monitor->close();
    QVERIFY(!m_monitor->watching());
    QVERIFY(!recorder().recording());
    // A refresh timer left running would keep a closed window working in the background, so all
    // timers found below the window must have stopped.
    for (const QTimer* timer : m_monitor->findChildren<QTimer*>()) {
        QVERIFY(!timer->isActive());
    }
    m_rig->board().write(kData, 0x02);
    QVERIFY(settle(m_rig->board()));
    QVERIFY(recorder().trace().empty());

    // Open again: a fresh log.
    openMonitor();
    // The 0x02 written while the window was closed must not appear, nor the 0x01 from the first
    // time it was open.
    QCOMPARE(entries()->topLevelItemCount(), 0);
    QVERIFY(recorder().recording());
}

void PortMonitorWindowTest::recordingOfAWholeRunIsLeftAsItWas() {
    // Stands for a run that is being recorded from start to end. The monitor then has to share the
    // recorder: it may neither empty the trace nor switch recording off when it closes.
    recorder().setRecording(true);
    m_rig->board().write(kData, 0x01);
    openMonitor();
    m_rig->board().write(kData, 0x02);
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    m_monitor->close();
    QVERIFY(recorder().recording());
    // One write from before opening and one from while the monitor was open. If the monitor took
    // the writes out of the trace, as it may when it started the recording itself, fewer would be
    // left.
    QCOMPARE(recorder().trace().size(), std::size_t{2});
}

void PortMonitorWindowTest::uploadShowsItsFieldsPerAxis() {
    openMonitor();
    quellar::board::UploadValues values;
    // All axes get the same timings first, then only X gets its own TF and T1 and only Z gets full
    // stepping. An axis mix-up or a swapped field therefore changes one of the expected texts.
    values.axes.fill({24, 24, 24, 24});
    values.axes[0].tf = 91;
    values.axes[0].t1 = 244;
    values.pathSteps = 1000;
    values.tolerance = 1;
    values.fullStep[2] = true;
    QVERIFY(m_rig->board().send(quellar::board::uploadStream(values)));
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();

    // The upload goes out as a stream of many writes but has to be gathered into one entry, with
    // one child row per axis in the order X, Y, Z.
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
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    QCOMPARE(entries()->topLevelItemCount(), 1);
    QCOMPARE(entries()->topLevelItem(0)->text(1), QStringLiteral("Tekercsparancs"));
    QCOMPARE(entries()->topLevelItem(0)->text(2), QStringLiteral("Y tengely: L3"));
}

void PortMonitorWindowTest::jogShowsAsStepPulses() {
    openMonitor();
    // Start from low lines, as after the bit clearing.
    m_rig->board().write(kData, 0x00);
    QVERIFY(settle(m_rig->board()));
    m_rig->control<QPushButton>("Impulzus")->click();
    auto& generator = m_rig->lap->diagnostics().generator();
    // Selects the Z axis with the direction line high, which the log shows as "irány 1". Four
    // ticks then have to be counted as four steps.
    generator.jogFlags().set(quellar::diagnostics::JogFlag::ZWithDir);
    for (int tick = 0; tick < 4; ++tick) {
        // The longest interval the generator runs at passes between ticks.
        m_rig->clock.advance(std::chrono::seconds(1));
        generator.timer1Tick();
    }
    // The second click on the same button stops the generator, so the run of pulses is finished
    // before the log is read.
    m_rig->control<QPushButton>("Impulzus")->click();
    m_monitor->refresh();

    QCOMPARE(entries()->topLevelItemCount(), 1);
    const QTreeWidgetItem* steps = entries()->topLevelItem(0);
    QCOMPARE(steps->text(1), QStringLiteral("Léptetés"));
    // Only the start of the text is compared, up to the step count; the remainder is shown in the
    // failure message but not checked.
    QVERIFY2(steps->text(2).startsWith(QStringLiteral("Z tengely, irány 1: 4 lépés impulzus")),
             qPrintable(steps->text(2)));
    QVERIFY(steps->child(0)->text(2).contains(QStringLiteral("PC-Link módban ne léptessen")));
}

void PortMonitorWindowTest::shortPhaseShowsAsATimingViolation() {
    openMonitor();
    // The mask is built from the pin map of the board's current revision, so the test pulses the
    // link clock wherever that revision has it.
    const auto clock = static_cast<std::uint8_t>(1U << m_rig->board().pins().LinkClock);
    // The clock line up and down again with no time between: the clock stands still.
    m_rig->board().write(kData, 0x00);
    m_rig->board().write(kData, clock);
    m_rig->board().write(kData, 0x00);
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();

    // The violation may stand beside other entries for the same writes, so its kind is looked for
    // in all rows instead of at a fixed place.
    QStringList kinds;
    for (int row = 0; row < entries()->topLevelItemCount(); ++row) {
        kinds << entries()->topLevelItem(row)->text(1);
    }
    QVERIFY2(kinds.contains(QStringLiteral("Időzítési hiba")), qPrintable(kinds.join(", ")));
    // Log times count from the start of the watch and not from the clock's own zero; nothing
    // advanced the clock here, so the first entry stands at 0.
    QCOMPARE(entries()->topLevelItem(0)->text(0), QStringLiteral("0.000 s"));
}

void PortMonitorWindowTest::registersShowEachBitWithItsSignal_data() {
    // Column names and types have to match the QFETCH lines of the test, which look the values up
    // by name. The expected texts follow from the bytes written there: 0x44 sets data bits 2 and
    // 6, and 0x02 sets only control bit 1.
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("V4.x XStep at 1") << BoardRevision::V40 << "FigyeloAdatBit_6"
                                     << "XStep\n1";
    // Two signals share this pin, so the cell lists both names above the one level. Bit 5 is clear
    // in 0x44, hence 0.
    QTest::newRow("V4.x shared bit") << BoardRevision::V40 << "FigyeloAdatBit_5"
                                     << "YDir\nLinkData\n0";
    QTest::newRow("V4.x bit without signal") << BoardRevision::V40 << "FigyeloAdatBit_0"
                                             << "D0\n0";
    QTest::newRow("V3.2 bit 6") << BoardRevision::V32 << "FigyeloAdatBit_6"
                                << "ZStep\n1";
    // The relay works the other way round from its bit: a set bit means off, so the cell spells
    // out the state beside the level.
    QTest::newRow("relay, bit set: off") << BoardRevision::V32 << "FigyeloVezerloBit_1"
                                         << "Spindle\n1\nrelé ki";
    // The port inverts this line between register and connector, so the cell adds the pin's level
    // when it differs: register 0, pin 1. Bit 2 in the next row is not inverted and gets no such
    // line.
    QTest::newRow("control bit 0, inverted on the pin")
        << BoardRevision::V40 << "FigyeloVezerloBit_0"
        << "C0\n0\ntűn 1";
    QTest::newRow("control bit 2, not inverted") << BoardRevision::V40 << "FigyeloVezerloBit_2"
                                                 << "C2\n0";
}

void PortMonitorWindowTest::registersShowEachBitWithItsSignal() {
    QFETCH(BoardRevision, revision);
    QFETCH(QString, cell);
    QFETCH(QString, text);

    // The revision decides which signal names the bits carry: data bit 6 is XStep on V4.x and
    // ZStep on V3.2.
    m_rig->board().setRevision(revision);
    openMonitor();
    m_rig->board().write(kData, 0x44);
    m_rig->board().write(kControl, 0x02);
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    QCOMPARE(label("FigyeloAdat"), QStringLiteral("0x378: 0x44"));
    QCOMPARE(label("FigyeloVezerlo"), QStringLiteral("0x37A: 0x02"));
    QCOMPARE(label(cell), text);
}

void PortMonitorWindowTest::relayCellIsLitWhileTheRelayIsOn_data() {
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lit");
    // The generator switches the relay on by clearing its bit ("Marómotor (relé)" pressed).
    QTest::newRow("V3.2 bit clear: on")
        << BoardRevision::V32 << 0x00 << "Spindle\n0\nrelé be" << true;
    QTest::newRow("V3.2 bit set: off")
        << BoardRevision::V32 << 0x02 << "Spindle\n1\nrelé ki" << false;
    // 0x0D is 1101 in binary: bits 0, 2 and 3 are set and bit 1 is clear. The relay must be read
    // from its own bit alone and not from the register being non-zero.
    QTest::newRow("V4.x other bits set, relay on")
        << BoardRevision::V40 << 0x0D << "Spindle\n0\nrelé be" << true;
}

void PortMonitorWindowTest::relayCellIsLitWhileTheRelayIsOn() {
    QFETCH(BoardRevision, revision);
    QFETCH(int, control);
    QFETCH(QString, text);
    QFETCH(bool, lit);
    m_rig->board().setRevision(revision);
    openMonitor();
    m_rig->board().write(kControl, static_cast<std::uint8_t>(control));
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    const auto* cell = m_monitor->findChild<QLabel*>("FigyeloVezerloBit_1");
    QCOMPARE(cell->text(), text);
    // The highlight is a background colour in the style sheet, present only while the relay is on.
    // Testing for the word leaves the colour itself free to change.
    QCOMPARE(cell->styleSheet().contains(QStringLiteral("background")), lit);
}

void PortMonitorWindowTest::opensOnTheValuesWrittenLast() {
    // A coil command and then a direct output, before the monitor is opened: it shows what
    // they left on the lines (the simulated port's own registers), not "–".
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::Z, quellar::board::Coil::L2));
    // A direct write while the command is out would be dropped: Küld is disabled until then.
    QVERIFY(settle(m_rig->board()));
    m_rig->board().write(kData, 0x5A);
    m_rig->board().write(kControl, 0x02);
    QVERIFY(settle(m_rig->board()));
    // Confirms that the byte reached the simulated port. The recorder was off at this time, so its
    // trace cannot supply the value to the monitor.
    QCOMPARE(recorder().inner().read(kData), 0x5A);
    openMonitor();
    QCOMPARE(label("FigyeloAdat"), QStringLiteral("0x378: 0x5A"));
    QCOMPARE(label("FigyeloVezerlo"), QStringLiteral("0x37A: 0x02"));
    QCOMPARE(label("FigyeloVezerloBit_1"), QStringLiteral("Spindle\n1\nrelé ki"));
    // The starting levels fill the register view but are not traffic, so they must not make a log
    // entry.
    QCOMPARE(entries()->topLevelItemCount(), 0);
    // The diagram starts from the same levels.
    const auto* lanes = m_monitor->diagram().lanes();
    // Lanes 0 to 7 are the data bits and the control bits follow, so lane 9 is control bit 1,
    // which 0x02 has set.
    QCOMPARE(lanes->levelAt(9, lanes->start()), std::optional<bool>(true));

    // The VCD starts from them too, not from the first write after opening.
    m_rig->clock.advance(std::chrono::milliseconds(5));
    m_rig->board().write(kControl, 0x00);
    QVERIFY(settle(m_rig->board()));
    QTemporaryDir folder;
    m_rig->dialogs.chooseFile(folder.filePath(QStringLiteral("eleje.vcd")));
    m_monitor->saveVcd();
    QFile file(folder.filePath(QStringLiteral("eleje.vcd")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString vcd = QString::fromUtf8(file.readAll());
    // Cuts out the text between $dumpvars and the next $end, which holds the starting value of the
    // wires. Looking through the whole file would also find later changes.
    const QString dump =
        vcd.section(QStringLiteral("$dumpvars"), 1).section(QStringLiteral("$end"), 0, 0);
    // Spindle is wire 9, '*': high at the start, low 5 ms later.
    QVERIFY2(dump.contains(QStringLiteral("\n1*")), qPrintable(vcd));
    // In a VCD file x marks an unknown level. None may remain, as both registers had been written
    // before the monitor opened.
    QVERIFY2(!dump.contains(QLatin1Char('x')), qPrintable(vcd));
    // The 5 ms advance is 5000 microseconds, and the expected stamp is one more than that.
    // Clearing control bit 1 has to appear directly under it.
    QVERIFY2(vcd.contains(QStringLiteral("#5001\n0*")), qPrintable(vcd));
}

void PortMonitorWindowTest::nothingWrittenYetIsSaid() {
    // A recorder that never saw a write: a port of its own.
    quellar::trace::RecordingPort fresh(std::make_unique<quellar::port::SimulatedPort>(),
                                        m_rig->clock);
    // The monitor takes its recorder from the environment when it is opened, so the exchange has
    // to come before openMonitor().
    m_rig->environment.recorder = &fresh;
    openMonitor();
    QCOMPARE(label("FigyeloAdat"), QStringLiteral("nincs még írás"));
    QCOMPARE(label("FigyeloVezerloBit_1"), QStringLiteral("Spindle\n–"));
    // The window is closed while the local recorder still exists, and the rig's own recorder is
    // put back before the local one is destroyed at the end of the function. The rig outlives this
    // function until cleanup().
    m_monitor->close();
    m_rig->environment.recorder = &m_rig->port;
}

void PortMonitorWindowTest::wiringWalkShowsAsTheWalk() {
    openMonitor();
    auto& walk = m_rig->lap->portTools().portCheck().walk();
    QVERIFY(walk.start());
    while (walk.running()) {
        // The write for the current line must be out before the clock moves on; otherwise its time
        // in the trace would not match the step it belongs to.
        QVERIFY(settle(m_rig->board()));
        m_rig->clock.advance(std::chrono::seconds(1));
        walk.step();
    }
    QVERIFY(settle(m_rig->board()));
    m_rig->clock.advance(std::chrono::seconds(1));
    // A different command one second after the walk checks where the walk ends: it must become an
    // entry of its own and not be swallowed as further walk traffic.
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::X, quellar::board::Coil::L1));
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();

    QStringList kinds;
    for (int row = 0; row < entries()->topLevelItemCount(); ++row) {
        kinds << entries()->topLevelItem(row)->text(1);
    }
    QCOMPARE(kinds, (QStringList{QStringLiteral("Bekötés ellenőrzése"),
                                 QStringLiteral("Tekercsparancs")}));
    QCOMPARE(entries()->topLevelItem(0)->text(2),
             QStringLiteral("9 vonal egyenként 1-re állítva, majd az adatvonalak vissza az "
                            "induláskori szintre"));
    // One child row per line walked, matching the 9 in the text above.
    QCOMPARE(entries()->topLevelItem(0)->childCount(), 9);
}

void PortMonitorWindowTest::diagramFollowsTheTraffic() {
    openMonitor();
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::Y, quellar::board::Coil::L3));
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    const auto& diagram = m_monitor->diagram();
    QVERIFY(diagram.lanes()->writes() > 0);
    QCOMPARE(diagram.accessibleName(), QStringLiteral("Idődiagram"));
    // The whole trace is in view while nothing else was asked for.
    QVERIFY(diagram.viewFrom() <= diagram.lanes()->start());
    QVERIFY(diagram.viewTo() >= diagram.lanes()->end());
    // "Szünet" holds the picture; "Folytatás" brings in what came meanwhile.
    auto* pause = m_monitor->findChild<QPushButton*>("FigyeloSzunet");
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(diagram.paused());
    QCOMPARE(pause->text(), QStringLiteral("Folytatás"));
    const std::size_t shown = diagram.lanes()->writes();
    m_rig->board().write(kData, 0x01);
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    // refresh() has taken in the new write, but the paused diagram must still hold its old count.
    // The write shows up as shown + 1 only after resuming.
    QCOMPARE(diagram.lanes()->writes(), shown);
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(!diagram.paused());
    QCOMPARE(diagram.lanes()->writes(), shown + 1);

    // Another revision: the same writes under the other board's names and pins.
    m_rig->board().setRevision(BoardRevision::V32);
    m_monitor->refresh();
    QCOMPARE(diagram.revision(), BoardRevision::V32);
    // Changing the revision writes nothing to the port, so the count must stay the same. A higher
    // one would mean that the kept writes were added a second time.
    QCOMPARE(diagram.lanes()->writes(), shown + 1);
}

void PortMonitorWindowTest::diagramPausedTooLongIsDrawnAgainFromTheKeptWrites() {
    openMonitor();
    auto* pause = m_monitor->findChild<QPushButton*>("FigyeloSzunet");
    QTest::mouseClick(pause, Qt::LeftButton);
    // More than the diagram holds while paused: a long jog, written straight to the port.
    for (std::size_t i = 0; i <= PortMonitorWindow::kKeptWrites; ++i) {
        // The clock moves before the write, so the last write carries the clock's final time,
        // which the check on end() relies on.
        m_rig->clock.advance(std::chrono::microseconds(100));
        // Odd passes write 0x40 and even ones 0x00, so bit 6 flips from one write to the next, as
        // on a step line. recorder().write() bypasses the board's queue, so there is nothing to
        // settle afterwards.
        recorder().write(kData, static_cast<std::uint8_t>(i % 2 != 0 ? 0x40 : 0x00));
    }
    m_monitor->refresh();
    QTest::mouseClick(pause, Qt::LeftButton);
    const auto& diagram = m_monitor->diagram();
    QVERIFY(!diagram.missedWrites());
    // One write too many was made, so the oldest has been dropped and exactly kKeptWrites are
    // drawn, ending with the newest.
    QCOMPARE(diagram.lanes()->writes(), PortMonitorWindow::kKeptWrites);
    QCOMPARE(diagram.lanes()->end(), m_rig->clock.now());
}

void PortMonitorWindowTest::clearStartsTheLogAgain() {
    openMonitor();
    QVERIFY(m_rig->board().sendCoil(quellar::board::Axis::X, quellar::board::Coil::L1));
    QVERIFY(settle(m_rig->board()));
    m_monitor->refresh();
    QCOMPARE(entries()->topLevelItemCount(), 1);
    QTest::mouseClick(m_monitor->findChild<QPushButton*>("FigyeloTorles"), Qt::LeftButton);
    QCOMPARE(entries()->topLevelItemCount(), 0);
    // Clearing empties the log but not the register view: the lines still hold their levels, so
    // the label must go on showing a value and not "nincs még írás".
    QVERIFY(label("FigyeloAdat").startsWith(QStringLiteral("0x378: ")));
}

void PortMonitorWindowTest::vcdHoldsTheWritesSinceOpening() {
    m_rig->board().write(kData, 0xAA);  // before the monitor: the level the file starts at
    openMonitor();
    m_rig->board().write(kData, 0x40);
    m_rig->board().write(kControl, 0x02);
    QVERIFY(settle(m_rig->board()));
    QTemporaryDir folder;
    // The name is given without an extension on purpose: the file is looked for below as nyom.vcd,
    // so the window has to add it.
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
    // The data register starts at 0xAA, as it stood when the monitor opened, and changes to
    // 0x40 after: bit 6 (wire ') goes up, bit 1 (wire ") down.
    const QString dump =
        vcd.section(QStringLiteral("$dumpvars"), 1).section(QStringLiteral("$end"), 0, 0);
    // 0xAA has bit 1 set and bit 6 clear, so the starting values must hold a 1 for wire " and a 0
    // for wire '. 0x40 turns both round, which the part after $end is checked for.
    QVERIFY2(dump.contains(QStringLiteral("1\"")) && dump.contains(QStringLiteral("0'")),
             qPrintable(vcd));
    const QString changes =
        vcd.section(QStringLiteral("$dumpvars"), 1).section(QStringLiteral("$end"), 1);
    QVERIFY2(changes.contains(QStringLiteral("1'")) && changes.contains(QStringLiteral("0\"")),
             qPrintable(vcd));
    // Two writes are counted, 0x40 and 0x02. The earlier 0xAA gives only the starting level and is
    // not one of them.
    QVERIFY(label("FigyeloAllapot").contains(QStringLiteral("Mentve: nyom.vcd (2 írás).")));
}

void PortMonitorWindowTest::vcdThatCannotBeWrittenIsTold() {
    openMonitor();
    QTemporaryDir folder;
    // The folders in this path do not exist inside the fresh temporary folder, so the file cannot
    // be opened for writing.
    m_rig->dialogs.chooseFile(folder.filePath(QStringLiteral("nincs/ilyen/mappa.vcd")));
    // The count is taken before saving, so messages from earlier steps do not matter and exactly
    // one new one is required.
    const std::size_t told = m_rig->dialogs.messages.size();
    m_monitor->saveVcd();
    QCOMPARE(m_rig->dialogs.messages.size(), told + 1);
    QCOMPARE(m_rig->dialogs.messages.back().icon, MessageIcon::None);
    QVERIFY(
        m_rig->dialogs.messages.back().text.startsWith(QStringLiteral("A VCD fájl nem írható")));
}

void PortMonitorWindowTest::withoutARecorderNothingIsWatched() {
    // A null recorder means there is no source of writes. The window must still open, with saving
    // disabled and the reason given in its status line.
    m_rig->environment.recorder = nullptr;
    openMonitor();
    QVERIFY(!m_monitor->watching());
    QVERIFY(!m_monitor->findChild<QPushButton*>("FigyeloVcdMentes")->isEnabled());
    QVERIFY(label("FigyeloAllapot").contains(QStringLiteral("nem figyelhető")));
}

// Supplies main() with the application object that widgets need. The .moc include has to follow
// the class, because a class with Q_OBJECT defined in a .cpp file gets its meta-object code from
// there.
QTEST_MAIN(PortMonitorWindowTest)
#include "port_monitor_window_test.moc"
