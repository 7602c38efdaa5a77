/*
 * Tests the port check window: its report on the ports found, the wiring walk that raises one line
 * after another, and the timing check. LinkWindowRig supplies the main window, the board and a
 * port that records its writes, while TreeSystemCalls supplies the ports the system appears to
 * have. Most tests open the window, which empties the trace, act on it and then compare writes()
 * with the exact sequence expected. Requests to the board are finished later than they are made,
 * so settle() has to run before the trace or a byte read back means anything.
 */
#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/board/pin_map.h"
#include "link_window_rig.h"
#include "tree_system_calls.h"
#include "window/form/menu_bar.h"
#include "window/port_tools/port_check_window.h"
#include "window/port_tools/port_tools.h"
#include "window/port_tools/timing_chart.h"
#include "window/port_tools/wiring_walk.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::board::BoardRevision;
using quellar::testing::kData;
using quellar::testing::LinkWindowRig;
using quellar::testing::settle;
using quellar::testing::TreeSystemCalls;
using quellar::window::port_tools::PortCheckWindow;
using quellar::window::port_tools::TimingChart;
using quellar::window::port_tools::WiringWalk;
using namespace std::chrono_literals;

namespace {

// The control register of a parallel port lies two above its data register, so this one belongs to
// a port at 0x378.
constexpr std::uint32_t kControl = 0x37A;
// The relay on control bit 1 of both boards: on while the bit is clear. The other control bits
// stay 0 during the walk.
constexpr std::uint8_t kRelayOff = 0x02;
constexpr std::uint8_t kRelayOn = 0x00;

using Write = std::pair<std::uint32_t, std::uint8_t>;
using Layout = std::function<void(TreeSystemCalls&)>;

// The walk's writes for line `line`: data bits 0..7 each alone with the relay off, then the
// relay on with the data lines low.
std::vector<Write> lineWrites(int line) {
    if (line < 8) {
        return {{kData, static_cast<std::uint8_t>(1U << line)}, {kControl, kRelayOff}};
    }
    return {{kData, 0x00}, {kControl, kRelayOn}};
}
// The walk's end: the data byte it found back, the relay off.
std::vector<Write> endWrites(std::uint8_t found) {
    // The control register gets the fixed relay-off value and not the byte it held before the
    // walk; the data byte alone is restored.
    return {{kData, found}, {kControl, kRelayOff}};
}

}  // namespace

// Lets a data column carry a function that sets up the ports of its row.
Q_DECLARE_METATYPE(Layout)

class PortCheckWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuHasBothItemsAfterASeparator();
    void reportTellsEachProblemWithItsFix_data();
    void reportTellsEachProblemWithItsFix();
    void refreshChecksThePortsAgain();
    void simulatedPortIsPointedOut();
    void linesCarryTheSignalsOfTheRevision_data();
    void linesCarryTheSignalsOfTheRevision();
    void walkKeepsTheRelayOffButOnItsOwnLineAndRestoresTheData_data();
    void walkKeepsTheRelayOffButOnItsOwnLineAndRestoresTheData();
    void windowShowsTheLineAtOne();
    void walkStopsTheGeneratorFirst();
    void lineDueDuringATransferWaits();
    void stopDuringATransferEndsAfterIt();
    void walkDoesNotStartDuringATransfer();
    void walkDoesNotStartBeforeTheLastEndIsWritten();
    void withoutAnAddressNothingIsWritten();
    void holdTimeIsAdjustable();
    void timingCheckRunsBesideTheBoardAndGivesAVerdict();
    void timingCheckCanBeCancelled_data();
    void timingCheckCanBeCancelled();

  private:
    // Creates and shows the window over the current rig and calls. Ports that the first report
    // should contain have to be added to m_calls beforehand.
    PortCheckWindow& openWindow();
    // Brings the tab "Időzítés" to the front, as the operator does with a click on it.
    void showTimingTab();
    // The writes since the trace was last cleared, once every request is out.
    std::vector<Write> writes() const;
    // Goes through m_window, so it may be called only while a window made by openWindow() exists.
    WiringWalk& walk() { return m_window->walk(); }

    // The window works on the environment and board of the rig and on the calls, and has the main
    // window as its parent. Both must outlive it; the members are declared in that order, as they
    // are destroyed from the last to the first.
    std::unique_ptr<LinkWindowRig> m_rig;
    std::unique_ptr<TreeSystemCalls> m_calls;
    std::unique_ptr<PortCheckWindow> m_window;
};

// Qt Test runs this before each test function and each data row, so trace, messages and ports
// start afresh every time.
void PortCheckWindowTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
    m_calls = std::make_unique<TreeSystemCalls>();
}

void PortCheckWindowTest::cleanup() {
    // The window goes first: deleting the rig's main window earlier would delete this child with
    // it, and m_window would then delete it a second time.
    m_window.reset();
    m_calls.reset();
    m_rig.reset();
}

PortCheckWindow& PortCheckWindowTest::openWindow() {
    m_window = std::make_unique<PortCheckWindow>(m_rig->environment, m_rig->board(), *m_calls,
                                                 m_rig->lap.get());
    m_window->show();
    // Opening may leave requests with the board. They are let out before the trace is cleared, so
    // they cannot turn up in a test's own writes.
    settle(m_rig->board());
    m_rig->port.clearTrace();
    return *m_window;
}

void PortCheckWindowTest::showTimingTab() {
    auto* tabs = m_window->findChild<QTabWidget*>("PortVizsgalatok");
    QCOMPARE(tabs->tabText(1), QStringLiteral("Időzítés"));
    // The click is aimed at the middle of the second tab. The button checked next is visible only
    // if its page really came to the front.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QVERIFY(m_window->findChild<QPushButton*>("IdozitesMeres")->isVisible());
}

std::vector<Write> PortCheckWindowTest::writes() const {
    // The trace is complete only once the board has no request left, so each call waits for that
    // before it copies.
    settle(m_rig->board());
    std::vector<Write> result;
    for (const quellar::port::PortWrite& write : m_rig->port.trace()) {
        result.emplace_back(write.address, write.value);
    }
    return result;
}

void PortCheckWindowTest::menuHasBothItemsAfterASeparator() {
    const quellar::window::form::MenuBar& menus = m_rig->lap->menus();
    const QList<QAction*> items = menus.MB->actions();
    // Guards the index size() - 3 on the next line.
    QVERIFY(items.size() >= 3);
    QVERIFY(items[items.size() - 3]->isSeparator());
    QCOMPARE(items[items.size() - 2], menus.MBPortCheck);
    QCOMPARE(items.last(), menus.MBPortMonitor);
    QCOMPARE(menus.MBPortCheck->objectName(), QStringLiteral("MBPortCheck"));
    QCOMPARE(menus.MBPortCheck->text(), QStringLiteral("Port ellenőrzés…"));
    QCOMPARE(menus.MBPortMonitor->objectName(), QStringLiteral("MBPortMonitor"));
    QCOMPARE(menus.MBPortMonitor->text(), QStringLiteral("Port figyelő…"));
    // The submenus stay in front of them.
    QCOMPARE(items.first(), menus.MBKat->menuAction());
}

// Each row pairs a system layout with pieces of the report: the finding and, where there is a
// remedy, the command that brings it. The pieces are looked for one by one, so their order and the
// text between them stay free.
void PortCheckWindowTest::reportTellsEachProblemWithItsFix_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no port") << Layout([](TreeSystemCalls&) {
    }) << QStringList{"a kernel nem ismer párhuzamos portot", "sudo modprobe parport_pc ppdev"};
    QTest::newRow("no permission")
        << Layout(
               [](TreeSystemCalls& calls) { calls.addKernelPort(0, 0x378, "none", true, false); })
        << QStringList{"parport0  0x378  /dev/parport0  nem használható: Nincs jogosultság",
                       "sudo usermod -aG lp $USER", "jelentkezzen be újra"};
    QTest::newRow("held by lp") << Layout([](TreeSystemCalls& calls) {
        calls.addKernelPort(0, 0x378, "lp0");
    }) << QStringList{"lp0 meghajtó foglalja", "sudo modprobe -r lp"};
    QTest::newRow("PCIe card")
        << Layout([](TreeSystemCalls& calls) { calls.addKernelPort(1, 0xD010); })
        << QStringList{
               "parport1  0xD010  /dev/parport1  (nem szabványos cím, LPT elem: &HD010)  "
               "használható",
               "Direkt I/O (0xD010): engedélyezett"};
    QTest::newRow("USB adapter") << Layout([](TreeSystemCalls& calls) {
        calls.addUsbPrinter(0);
    }) << QStringList{"/dev/usb/lp0  nem használható: USB nyomtató-átalakító"};
}

void PortCheckWindowTest::reportTellsEachProblemWithItsFix() {
    QFETCH(Layout, layout);
    QFETCH(QStringList, shown);

    // Has to come before openWindow(), because the report is put together when the window is
    // shown.
    layout(*m_calls);
    const QString report = openWindow().findChild<QPlainTextEdit*>("PortJelentes")->toPlainText();
    for (const QString& text : shown) {
        QVERIFY2(report.contains(text), qPrintable(report));
    }
    // The rig drives a simulated port whatever the layout holds, so this line belongs in the
    // report of every row.
    QVERIFY(report.contains("A program most ezt használja: Szimulált port"));
    QVERIFY(report.contains("\nIdőzítés: "));
}

void PortCheckWindowTest::refreshChecksThePortsAgain() {
    auto* report = openWindow().findChild<QPlainTextEdit*>("PortJelentes");
    QVERIFY(!report->toPlainText().contains("parport0"));
    // The port appears after the report was written, so it can get into the text only through the
    // new check that the button starts.
    m_calls->addKernelPort(0, 0x378);
    QTest::mouseClick(m_window->findChild<QPushButton*>("PortFrissites"), Qt::LeftButton);
    QVERIFY(report->toPlainText().contains("parport0  0x378  /dev/parport0  használható"));
}

void PortCheckWindowTest::simulatedPortIsPointedOut() {
    auto* note = openWindow().findChild<QLabel*>("PortSzimulalt");
    QVERIFY(note->isVisible());
    // Closing hides the window without deleting it, so the pointer to the note stays valid and the
    // same window is shown again below.
    m_window->close();

    // The window was built before these changes, yet the next show has to reflect them: it looks
    // at the environment and the ports again each time it is shown.
    m_rig->environment.portIsSimulated = false;
    m_rig->environment.portName = QStringLiteral("/dev/parport0 (0x378)");
    m_calls->addKernelPort(0, 0x378);
    m_window->show();
    QVERIFY(!note->isVisible());
    // The device the program holds is not claimed a second time.
    QVERIFY(m_calls->opened.empty());
    QVERIFY(m_window->findChild<QPlainTextEdit*>("PortJelentes")
                ->toPlainText()
                .contains("használható, a program most ezt használja"));
}

// The data lines sit on the pins two above their bit number, bit 0 on pin 2 and bit 7 on pin 9.
// The same bit carries different signals on the two revisions: XStep is bit 6 on V4.x and bit 7 on
// V3.2.
void PortCheckWindowTest::linesCarryTheSignalsOfTheRevision_data() {
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("V4.x bit 0 has no signal")
        << BoardRevision::V40 << 0 << "0. adatbit (2. tű): nincs jele";
    QTest::newRow("V4.x bit 5") << BoardRevision::V40 << 5 << "5. adatbit (7. tű): YDir / LinkData";
    QTest::newRow("V4.x bit 6") << BoardRevision::V40 << 6 << "6. adatbit (8. tű): XStep";
    QTest::newRow("V3.2 bit 2") << BoardRevision::V32 << 2
                                << "2. adatbit (4. tű): ZDir / LinkClock";
    QTest::newRow("V3.2 bit 7") << BoardRevision::V32 << 7 << "7. adatbit (9. tű): XStep";
    QTest::newRow("relay") << BoardRevision::V32 << 8
                           << "1. vezérlőbit (14. tű, a tűn fordított szintű): Spindle (relé), a "
                              "relé behúz (kattan)";
}

void PortCheckWindowTest::linesCarryTheSignalsOfTheRevision() {
    QFETCH(BoardRevision, revision);
    QFETCH(int, line);
    QFETCH(QString, text);

    // Set before the window opens, so that the list is filled with the signals of this revision.
    m_rig->board().setRevision(revision);
    const auto* lines = openWindow().findChild<QListWidget*>("BekotesLista");
    // Eight data bits and the relay as the ninth line, with index 8.
    QCOMPARE(lines->count(), 9);
    QCOMPARE(lines->item(line)->text(), text);
}

void PortCheckWindowTest::walkKeepsTheRelayOffButOnItsOwnLineAndRestoresTheData_data() {
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<int>("found");    // the data byte before the walk
    QTest::addColumn<int>("control");  // the control byte before the walk
    QTest::addColumn<int>("lines");    // the lines raised before the walk ends
    QTest::addColumn<QString>("how");  // how it ends

    QTest::newRow("V4.x, lines low, to the end")
        << BoardRevision::V40 << 0x00 << 0x02 << 9 << "end";
    // Control bit 1 is clear, so the relay is on before the walk. It still has to be off
    // afterwards, as the walk does not bring back the old control byte.
    QTest::newRow("V3.2, relay on before, to the end")
        << BoardRevision::V32 << 0x24 << 0x00 << 9 << "end";
    // 0x0B has bit 1 set, so the relay starts off. The walk writes the whole control byte, which
    // also clears bits 0 and 3.
    QTest::newRow("Leállítás on the relay's line")
        << BoardRevision::V40 << 0xA5 << 0x0B << 9 << "stop";
    QTest::newRow("Leállítás after three lines")
        << BoardRevision::V40 << 0x40 << 0x02 << 3 << "stop";
    QTest::newRow("window closed after five lines")
        << BoardRevision::V32 << 0x81 << 0x00 << 5 << "close";
    QTest::newRow("window destroyed after the first line")
        << BoardRevision::V40 << 0xFF << 0x00 << 1 << "destroy";
}

void PortCheckWindowTest::walkKeepsTheRelayOffButOnItsOwnLineAndRestoresTheData() {
    QFETCH(BoardRevision, revision);
    QFETCH(int, found);
    QFETCH(int, control);
    QFETCH(int, lines);
    QFETCH(QString, how);

    m_rig->board().setRevision(revision);
    openWindow();
    // Puts the port into the state the walk is to find. The trace is cleared after these two
    // writes have gone out, so the comparison starts with the walk's first write.
    m_rig->board().write(kData, static_cast<std::uint8_t>(found));
    m_rig->board().write(kControl, static_cast<std::uint8_t>(control));
    QVERIFY(settle(m_rig->board()));
    m_rig->port.clearTrace();

    QVERIFY(walk().start());
    std::vector<Write> expected;
    for (int line = 0; line < lines; ++line) {
        if (line > 0) {
            walk().step();
        }
        QCOMPARE(walk().line(), std::optional<int>(line));
        const auto added = lineWrites(line);
        expected.insert(expected.end(), added.begin(), added.end());
        // Compares the whole trace since the start and not just the newest writes, so one write
        // too many at any earlier point fails as well.
        QCOMPARE(writes(), expected);
        // The relay as the board sees it, from the control byte on the port.
        QCOMPARE(quellar::board::relayOn(m_rig->board().pins(), m_rig->port.read(kControl)),
                 line == 8);
    }
    if (how == "end") {
        // After all nine lines one more step has no line left to raise and ends the walk.
        walk().step();
        QVERIFY(!walk().running());
    } else if (how == "stop") {
        QTest::mouseClick(m_window->findChild<QPushButton*>("BekotesLeallit"), Qt::LeftButton);
        QVERIFY(!walk().running());
    } else if (how == "close") {
        m_window->close();
        QVERIFY(!walk().running());
    } else {
        // The board belongs to the rig and lives on, so the closing writes can still be read from
        // the trace without the window.
        m_window.reset();
    }
    // All four ways of ending must leave the same two writes. In the row with 0xA5 these are 0xA5
    // on the data register and 0x02 on the control register.
    const auto ended = endWrites(static_cast<std::uint8_t>(found));
    expected.insert(expected.end(), ended.begin(), ended.end());
    QCOMPARE(writes(), expected);
    QCOMPARE(int{m_rig->port.read(kData)}, found);
    QVERIFY(!quellar::board::relayOn(m_rig->board().pins(), m_rig->port.read(kControl)));
    // Nothing more once it has ended.
    if (m_window) {
        // The row that destroys the window is left out, since walk() would go through an empty
        // m_window.
        walk().step();
        QCOMPARE(writes(), expected);
    }
}

void PortCheckWindowTest::windowShowsTheLineAtOne() {
    openWindow();
    // The byte the walk finds, and so the one the closing text has to name.
    m_rig->board().write(kData, 0x2C);
    auto* state = m_window->findChild<QLabel*>("BekotesAllapot");
    auto* start = m_window->findChild<QPushButton*>("BekotesIndit");
    auto* stop = m_window->findChild<QPushButton*>("BekotesLeallit");
    const auto* lines = m_window->findChild<QListWidget*>("BekotesLista");
    QVERIFY(!stop->isEnabled());

    QTest::mouseClick(start, Qt::LeftButton);
    walk().step();
    QCOMPARE(state->text(), QStringLiteral("1-en: 1. adatbit (3. tű): ZStep"));
    QVERIFY(lines->item(1)->font().bold());
    QVERIFY(!lines->item(0)->font().bold());
    QVERIFY(!start->isEnabled());
    QVERIFY(stop->isEnabled());

    for (int line = 2; line <= 8; ++line) {
        walk().step();
    }
    QCOMPARE(state->text(),
             QStringLiteral("1-en: 1. vezérlőbit (14. tű, a tűn fordított szintű): Spindle (relé), "
                            "a relé behúz (kattan)"));
    walk().step();
    // Told with the byte found at the start, which is read in while the walk runs.
    QVERIFY(settle(m_rig->board()));
    QCOMPARE(
        state->text(),
        QStringLiteral("Az adatvonalak újra az induláskori értéken (0x2C), a relé kikapcsolva."));
    QVERIFY(start->isEnabled());
    QVERIFY(!stop->isEnabled());
}

void PortCheckWindowTest::walkStopsTheGeneratorFirst() {
    auto* impulzus = m_rig->control<QPushButton>("Impulzus");
    impulzus->click();
    auto& generator = m_rig->lap->diagnostics().generator();
    // Shows that the generator really runs; without this the check that it has stopped would prove
    // nothing.
    QVERIFY(generator.timer().isActive());

    // Through the window's own tools, which know the generator.
    PortCheckWindow& window = m_rig->lap->portTools().portCheck();
    // This window belongs to the main window's tools and not to m_window, so the walk() helper
    // cannot be used here.
    QVERIFY(window.walk().start());
    QVERIFY(!generator.timer().isActive());
    QVERIFY(!impulzus->isChecked());
    window.walk().stop();
}

void PortCheckWindowTest::lineDueDuringATransferWaits() {
    openWindow();
    QVERIFY(walk().start());
    QVERIFY(settle(m_rig->board()));
    // Removes the writes of the walk's start, so whatever follows in the trace comes from the
    // transfer.
    m_rig->port.clearTrace();
    int due = 0;
    const std::vector<std::uint8_t> bytes{0x00};
    // The callback runs while the transfer is under way and asks for the next line each time. Such
    // a step must neither move the walk nor write to the port. The callback refers to local
    // variables, so the board is settled before the function ends.
    QVERIFY(m_rig->board().send(bytes, [&](std::size_t) {
        ++due;
        walk().step();
    }));
    QVERIFY(settle(m_rig->board()));
    // Makes sure that the step was asked for during the transfer at all.
    QVERIFY(due > 0);
    QCOMPARE(walk().line(), std::optional<int>(0));
    for (const Write& write : writes()) {
        QCOMPARE(write.first, kData);  // only the transfer's own writes
    }
    walk().step();
    QCOMPARE(walk().line(), std::optional<int>(1));
}

void PortCheckWindowTest::stopDuringATransferEndsAfterIt() {
    openWindow();
    m_rig->board().write(kData, 0x40);
    QVERIFY(walk().start());
    QVERIFY(settle(m_rig->board()));
    m_rig->port.clearTrace();
    // All bits set, so what the transfer sends differs clearly from the 0x40 that has to come
    // back.
    const std::vector<std::uint8_t> bytes{0xFF};
    QVERIFY(m_rig->board().send(bytes, [this](std::size_t) { walk().stop(); }));
    QVERIFY(settle(m_rig->board()));
    QVERIFY(!walk().running());
    // The byte found before the walk, not the one the transfer left.
    const std::vector<Write> all = writes();
    // There must be writes of the transfer ahead of the two closing ones, or the stop would not
    // have waited for it.
    QVERIFY(all.size() > 2);
    // Looks at the end of the trace only, as the writes before it are the transfer's.
    QCOMPARE(std::vector<Write>(all.end() - 2, all.end()), endWrites(0x40));
}

// The data byte a transfer leaves is no byte to restore, and the lines are the transfer's: the
// walk does not start.
void PortCheckWindowTest::walkDoesNotStartDuringATransfer() {
    openWindow();
    m_rig->port.clearTrace();
    // Starts as true so that the test fails if the callback is not called at all.
    bool started = true;
    const std::vector<std::uint8_t> bytes{0x00};
    QVERIFY(m_rig->board().send(bytes, [&](std::size_t) { started = walk().start(); }));
    QVERIFY(settle(m_rig->board()));
    QVERIFY(!started);
    QVERIFY(!walk().running());
    for (const Write& write : writes()) {
        QCOMPARE(write.first, kData);  // only the transfer's own writes
    }
}

// A walk stopped before the byte it found was read in ends once it is; until then a new walk
// would find that walk's first line on the data register.
void PortCheckWindowTest::walkDoesNotStartBeforeTheLastEndIsWritten() {
    openWindow();
    m_rig->board().write(kData, 0x5C);
    QVERIFY(walk().start());
    // Deliberately without settle() in between: the walk is stopped while its request for the data
    // byte is still open.
    walk().stop();
    QVERIFY(!walk().start());
    // A start can thus be refused while no walk is running, because the end of the last one is
    // still to be written.
    QVERIFY(!walk().running());

    std::vector<Write> expected{{kData, 0x5C}};
    for (const auto& added : {lineWrites(0), endWrites(0x5C)}) {
        expected.insert(expected.end(), added.begin(), added.end());
    }
    QCOMPARE(writes(), expected);
    // writes() has settled the board, so the last end is out and a walk may start again.
    QVERIFY(walk().start());
    QVERIFY(settle(m_rig->board()));
    QCOMPARE(walk().foundData(), std::uint8_t{0x5C});
    walk().stop();
}

void PortCheckWindowTest::withoutAnAddressNothingIsWritten() {
    openWindow();
    // Takes away both the current row and the selection of the address list, so no port address is
    // chosen.
    m_rig->lpt()->setCurrentRow(-1);
    m_rig->lpt()->clearSelection();
    // The rig may have collected messages before, so the refusal is counted from here and must add
    // exactly one.
    const std::size_t told = m_rig->dialogs.messages.size();
    QVERIFY(!walk().start());
    QVERIFY(!walk().running());
    QVERIFY(writes().empty());
    QCOMPARE(m_rig->dialogs.messages.size(), told + 1);
}

void PortCheckWindowTest::holdTimeIsAdjustable() {
    auto* hold = openWindow().findChild<QDoubleSpinBox*>("BekotesIdo");
    QCOMPARE(hold->value(), 1.0);
    QCOMPARE(walk().hold(), WiringWalk::kDefaultHold);
    hold->setValue(2.5);
    // The field is in seconds and the walk in milliseconds: 2.5 becomes 2500 ms.
    QCOMPARE(walk().hold(), 2500ms);
    hold->setValue(0.0);
    // Zero is not taken over; the hold ends at the shortest time, 200 ms.
    QCOMPARE(walk().hold(), 200ms);
}

void PortCheckWindowTest::timingCheckRunsBesideTheBoardAndGivesAVerdict() {
    openWindow();
    showTimingTab();
    auto* seconds = m_window->findChild<QSpinBox*>("IdozitesIdo");
    auto* start = m_window->findChild<QPushButton*>("IdozitesMeres");
    auto* progress = m_window->findChild<QProgressBar*>("IdozitesHaladas");
    auto* verdict = m_window->findChild<QPlainTextEdit*>("IdozitesEredmeny");
    auto* chart = m_window->findChild<TimingChart*>("IdozitesAbra");
    QCOMPARE(seconds->value(), 10);
    QCOMPARE(start->text(), QStringLiteral("Időzítés mérése"));
    // Two seconds in place of the preset ten keep the test short.
    seconds->setValue(2);

    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(!start->isEnabled());
    QVERIFY(!seconds->isEnabled());
    // The window's event loop runs while the check does: the bar moves before the end.
    QTRY_VERIFY(progress->value() > 0);
    QVERIFY(!start->isEnabled());
    // The wait is much longer than the two seconds of measuring. The start button coming back
    // marks the end of the check, so the results are read after it.
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 15000);

    QCOMPARE(progress->value(), 100);
    const QString text = verdict->toPlainText();
    QVERIFY2(text.contains("Feltöltés (20 bájt): várhatóan "), qPrintable(text));
    // The rate follows from the phase length: 1 ms means 1000 steps a second and 4 ms means 250.
    QVERIFY2(text.contains("  1 ms (1000 lépés/s): a névleges "), qPrintable(text));
    QVERIFY2(text.contains("  4 ms (250 lépés/s): a névleges "), qPrintable(text));
    QVERIFY2(text.contains("\nIdőzítés: "), qPrintable(text));
    QVERIFY2(text.contains("Ez a gép "), qPrintable(text));
    // The outcome depends on the machine running the test, so either verdict is accepted as long
    // as it is one of the two known texts.
    const QString state = m_window->findChild<QLabel*>("IdozitesAllapot")->text();
    QVERIFY2(state == "Kész: ez a gép meghajtja a vezérlőt." ||
                 state == "Kész: ez a gép nem tartja az időzítést.",
             qPrintable(state));
    // The short state and the long report must agree. The report has two wordings for a good
    // result, and either one has to go with the good state.
    QCOMPARE(state == "Kész: ez a gép meghajtja a vezérlőt.",
             text.contains("Ez a gép meghajtja a vezérlőt.") ||
                 text.contains("Ez a gép most meghajtja a vezérlőt"));
    // Two seconds of 1 ms phases and ticks: well over a thousand deadlines in the pictures.
    QVERIFY(chart->sampleCount() > 1000);
    // Not a byte went to the port the program drives the board on.
    QVERIFY(writes().empty());
}

void PortCheckWindowTest::timingCheckCanBeCancelled_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Megszakítás") << "cancel";
    QTest::newRow("window closed") << "close";
}

// Cancels a running check by button or by closing the window, and expects the same end from both:
// the controls ready again, no verdict and no samples.
void PortCheckWindowTest::timingCheckCanBeCancelled() {
    QFETCH(QString, how);

    openWindow();
    showTimingTab();
    auto* start = m_window->findChild<QPushButton*>("IdozitesMeres");
    auto* cancel = m_window->findChild<QPushButton*>("IdozitesMegszakit");
    auto* progress = m_window->findChild<QProgressBar*>("IdozitesHaladas");
    QVERIFY(!cancel->isEnabled());
    // From the keyboard: the button that starts gives the focus to the one that cancels.
    start->setFocus(Qt::TabFocusReason);
    // Space presses the button that has the focus. The start button is disabled while the check
    // runs, so the focus has to move on, and the next Space cancels.
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);
    QVERIFY(cancel->isEnabled());
    QCOMPARE(m_window->focusWidget(), cancel);
    // Waits for real progress, so that the check is stopped in the middle and not before it has
    // begun.
    QTRY_VERIFY(progress->value() > 0);
    QElapsedTimer since;
    since.start();
    if (how == "cancel") {
        // Goes to whichever widget has the focus now, which the comparison above has shown to be
        // the cancel button.
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);
    } else {
        m_window->close();
    }
    // Well before the ten seconds chosen are up.
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 2000);
    QVERIFY(since.elapsed() < 2000);
    QVERIFY(!cancel->isEnabled());
    // The focus goes back to the start button for an operator who works by keyboard; a closed
    // window is not checked for it.
    if (how == "cancel") {
        QCOMPARE(m_window->focusWidget(), start);
    }
    QCOMPARE(m_window->findChild<QLabel*>("IdozitesAllapot")->text(),
             QStringLiteral("A mérés megszakítva, nincs eredmény."));
    QVERIFY(m_window->findChild<QPlainTextEdit*>("IdozitesEredmeny")->toPlainText().isEmpty());
    // Written as std::size_t so that both sides of QCOMPARE have the same type.
    QCOMPARE(m_window->findChild<TimingChart*>("IdozitesAbra")->sampleCount(), std::size_t{0});
    QVERIFY(writes().empty());
}

QTEST_MAIN(PortCheckWindowTest)
#include "port_check_window_test.moc"
