/*
 * Displays port writes as register levels, a timing diagram and a message list, and saves them as
 * a VCD file. Showing the window starts a recording or joins a running one. A timer then drives
 * refresh, which copies new writes and marks under the port lock and feeds the log, the diagram
 * and the kept copy. m_keptStart holds the levels before the first kept write, so redraws and
 * saved files begin correctly. When the lock is not free, starting and releasing are retried by
 * timer and refresh leaves the work to its next call.
 */
#include "window/port_tools/port_monitor_window.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <fstream>
#include <utility>

#include "core/port/address_text.h"
#include "core/port/lpt_address.h"
#include "core/timing/clock.h"
#include "core/trace/recording_port.h"
#include "core/trace/vcd.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/texts.h"
#include "window/port_tools/timing_diagram.h"

namespace quellar::window::port_tools {

namespace {

// A level not known yet: nothing was written to the register since the window opened.
const QString kUnknown = QStringLiteral("–");
const QString kHighStyle =
    QStringLiteral("QLabel { background: rgb(0, 160, 0); color: white; border: 1px solid gray; }");
const QString kLowStyle = QStringLiteral("QLabel { border: 1px solid gray; }");
// The standard printer-port bases, the first items of the `LPT` list.
constexpr std::array<std::uint32_t, 3> kStandardBases{0x378, 0x278, 0x3BC};
// How soon the monitor tries again to take the recorder that somebody else holds.
constexpr int kRetryMs = 10;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// No value means the level is unknown, which is shown differently from 0. Bit 0 is the least
// significant: for 0x05, bits 0 and 2 give "1" and bit 1 gives "0".
QString levelText(std::optional<std::uint8_t> value, int bit) {
    if (!value) {
        return kUnknown;
    }
    return ((*value >> bit) & 1) != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// There are three outcomes: no address yet, an address whose level is unknown, and both known. The
// level is padded to two digits, so 10 reads "0x0A".
QString registerText(std::optional<std::uint32_t> address, std::optional<std::uint8_t> value) {
    if (!address) {
        return form::Texts::tr("nincs még írás");
    }
    const QString level =
        value ? QStringLiteral("0x") + QString::number(*value, 16).toUpper().rightJustified(2, '0')
              : kUnknown;
    return fromStd(port::hexAddress(*address)) + QStringLiteral(": ") + level;
}

QLabel* bitCell(QWidget* parent, const QString& name) {
    auto* cell = new QLabel(parent);
    cell->setObjectName(name);
    cell->setAlignment(Qt::AlignCenter);
    cell->setMinimumWidth(64);
    cell->setStyleSheet(kLowStyle);
    return cell;
}

void showCell(QLabel* cell, const QString& text, bool lit) {
    cell->setText(text);
    const QString& style = lit ? kHighStyle : kLowStyle;
    // A new style sheet re-polishes the label; most refreshes change no level.
    if (cell->styleSheet() != style) {
        cell->setStyleSheet(style);
    }
}

// Breaks a signal name at its underscores, which keeps the bit cells narrow.
QString signalLines(const std::string& signal) {
    return fromStd(signal).replace(QLatin1Char('_'), QLatin1Char('\n'));
}

void showDataBit(QLabel* cell, const std::string& signal, std::optional<std::uint8_t> value,
                 int bit) {
    const QString level = levelText(value, bit);
    // Lit is decided from the level text, so an unknown level stays unlit like a 0.
    showCell(cell, signalLines(signal) + QLatin1Char('\n') + level, level == QStringLiteral("1"));
}

// A control bit: the relay's state in words, lit while the relay is on; on the other lines the
// level on the pin where the port inverts it, lit while the bit is 1.
void showControlBit(QLabel* cell, board::BoardRevision revision, std::optional<std::uint8_t> value,
                    int bit) {
    const board::PinMap pins = board::pinMap(revision);
    QString text = signalLines(board::controlSignalName(revision, bit)) + QLatin1Char('\n') +
                   levelText(value, bit);
    bool lit = value && ((*value >> bit) & 1) != 0;
    // For the relay's bit, lit is replaced by the relay's state, which need not equal the bit.
    // While the value is unknown, no word about the relay is added.
    if (bit == pins.Spindle) {
        if (value) {
            lit = board::relayOn(pins, *value);
            text +=
                QLatin1Char('\n') + (lit ? form::Texts::tr("relé be") : form::Texts::tr("relé ki"));
        }
    } else if (value && board::controlLineInverted(bit)) {
        // Here lit still holds the bit itself, so a bit of 1 is shown as pin level 0, and a bit of
        // 0 as pin level 1.
        text += QLatin1Char('\n') + form::Texts::tr("tűn %1").arg(lit ? 0 : 1);
    }
    showCell(cell, text, lit);
}

// Appends the suffix rather than swapping it: "port.VCD" stays as it is, while "run.1" becomes
// "run.1.vcd".
QString withVcdSuffix(const QString& path) {
    if (QFileInfo(path).suffix().compare(QStringLiteral("vcd"), Qt::CaseInsensitive) == 0) {
        return path;
    }
    return path + QStringLiteral(".vcd");
}

}  // namespace

PortMonitorWindow::PortMonitorWindow(form::Environment& environment, board_link::BoardLink& board,
                                     QWidget* parent)
    : QDialog(parent), m_environment(environment), m_board(board), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("PortFigyelo"));
    setWindowTitle(form::Texts::tr("Port figyelő"));
    setModal(false);
    setMinimumSize(880, 700);
    // The standard bases come first and the extra items after them; an item that lptBase cannot
    // read is left out. startWatching searches in this order.
    m_bases.assign(kStandardBases.begin(), kStandardBases.end());
    for (const QString& item : environment.extraLptItems) {
        if (const auto base = port::lptBase(item.toStdString())) {
            m_bases.push_back(*base);
        }
    }
    m_timer->setInterval(kRefreshInterval);
    connect(m_timer, &QTimer::timeout, this, &PortMonitorWindow::refresh);
    // Must precede the build methods, which add their parts through layout().
    new QVBoxLayout(this);
    buildRegisters();
    buildLog();
}

// Runs while the timer and the other child objects still exist; the base classes delete them only
// after this body.
PortMonitorWindow::~PortMonitorWindow() {
    stopWatching();
}

void PortMonitorWindow::buildRegisters() {
    auto* grid = new QGridLayout;
    auto* dataLabel = new QLabel(form::Texts::tr("Adatregiszter"), this);
    auto* controlLabel = new QLabel(form::Texts::tr("Vezérlőregiszter"), this);
    m_dataValue = new QLabel(this);
    m_dataValue->setObjectName(QStringLiteral("FigyeloAdat"));
    m_controlValue = new QLabel(this);
    m_controlValue->setObjectName(QStringLiteral("FigyeloVezerlo"));
    m_controlValue->setToolTip(
        form::Texts::tr("A relé akkor húz be, ha a bitje 0: a port a vezérlőregiszter 0., 1. és "
                        "3. bitjét fordítva adja a tűre"));
    grid->addWidget(dataLabel, 0, 0);
    grid->addWidget(m_dataValue, 0, 1);
    grid->addWidget(controlLabel, 1, 0);
    grid->addWidget(m_controlValue, 1, 1);
    // The most significant bit on the left, as the byte is written.
    for (int bit = 7; bit >= 0; --bit) {
        m_dataBits[static_cast<std::size_t>(bit)] =
            bitCell(this, QStringLiteral("FigyeloAdatBit_%1").arg(bit));
        // Columns 0 and 1 hold the caption and the value, so bit 7 lands in column 2 and bit 0 in
        // column 9.
        grid->addWidget(m_dataBits[static_cast<std::size_t>(bit)], 0, 2 + 7 - bit);
    }
    for (int bit = 3; bit >= 0; --bit) {
        m_controlBits[static_cast<std::size_t>(bit)] =
            bitCell(this, QStringLiteral("FigyeloVezerloBit_%1").arg(bit));
        m_controlBits[static_cast<std::size_t>(bit)]->setMinimumHeight(54);
        // The same formula puts control bit 3 in column 6 and bit 0 in column 9, so each control
        // bit stands below the data bit of the same number.
        grid->addWidget(m_controlBits[static_cast<std::size_t>(bit)], 1, 2 + 7 - bit);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void PortMonitorWindow::buildLog() {
    m_entries = new QTreeWidget(this);
    m_entries->setObjectName(QStringLiteral("FigyeloUzenetek"));
    m_entries->setHeaderLabels(
        {form::Texts::tr("Idő"), form::Texts::tr("Típus"), form::Texts::tr("Tartalom")});
    m_entries->setRootIsDecorated(true);
    m_entries->setUniformRowHeights(true);
    m_entries->header()->setStretchLastSection(true);
    m_entries->setColumnWidth(0, 90);
    m_entries->setColumnWidth(1, 120);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("FigyeloAllapot"));
    m_state->setWordWrap(true);

    m_clear = new QPushButton(form::Texts::tr("Törlés"), this);
    m_clear->setObjectName(QStringLiteral("FigyeloTorles"));
    m_clear->setToolTip(form::Texts::tr("Az eddigi üzenetek törlése"));
    connect(m_clear, &QPushButton::clicked, this, &PortMonitorWindow::clear);
    m_saveVcd = new QPushButton(form::Texts::tr("VCD mentés…"), this);
    m_saveVcd->setObjectName(QStringLiteral("FigyeloVcdMentes"));
    m_saveVcd->setToolTip(
        form::Texts::tr("A port írásainak mentése logikai analizátor programhoz (PulseView, "
                        "GTKWave)"));
    connect(m_saveVcd, &QPushButton::clicked, this, &PortMonitorWindow::saveVcd);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_state, 1);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_saveVcd);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("FigyeloOsztas"));
    split->setChildrenCollapsible(false);
    split->addWidget(buildDiagram());
    split->addWidget(m_entries);
    // The indexes follow the order of addWidget: the diagram gets three parts of the extra height
    // and the message list two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(split, 1);
    column->addLayout(buttons);
}

QWidget* PortMonitorWindow::buildDiagram() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_diagram = new TimingDiagram(box);
    m_pause = new QPushButton(form::Texts::tr("Szünet"), box);
    m_pause->setObjectName(QStringLiteral("FigyeloSzunet"));
    m_pause->setCheckable(true);
    m_pause->setToolTip(
        form::Texts::tr("Az idődiagram megállítása; a port figyelése közben is "
                        "folytatódik"));
    connect(m_pause, &QPushButton::toggled, m_diagram, &TimingDiagram::setPaused);
    // Brings the button in line with the diagram's own state. setChecked with the state the button
    // already has emits no toggled signal, so the two connections do not chase each other.
    connect(m_diagram, &TimingDiagram::pausedChanged, this, [this](bool paused) {
        m_pause->setChecked(paused);
        m_pause->setText(paused ? form::Texts::tr("Folytatás") : form::Texts::tr("Szünet"));
        // refresh hands each write to the diagram only once, so what was missed during the pause
        // has to be drawn from the kept copy.
        if (!paused && m_diagram->missedWrites()) {
            redrawDiagram();
        }
    });
    m_fitAll = new QPushButton(form::Texts::tr("Teljes nézet"), box);
    m_fitAll->setObjectName(QStringLiteral("FigyeloTeljesNezet"));
    m_fitAll->setToolTip(form::Texts::tr("Az egész felvétel a diagramon"));
    connect(m_fitAll, &QPushButton::clicked, m_diagram, &TimingDiagram::fitAll);
    auto* buttons = new QHBoxLayout;
    auto* title = new QLabel(form::Texts::tr("Idődiagram"), box);
    title->setBuddy(m_diagram);
    buttons->addWidget(title, 1);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_fitAll);
    column->addLayout(buttons);
    column->addWidget(m_diagram, 1);
    return box;
}

void PortMonitorWindow::showEvent(QShowEvent* event) {
    // Restoring a minimised window sends a spontaneous show event, which must not start the watch
    // again.
    if (!event->spontaneous()) {
        startWatching();
    }
    QDialog::showEvent(event);
}

void PortMonitorWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        stopWatching();
    }
    QDialog::hideEvent(event);
}

// Starts the watch, or only redraws the views if there is no recorder or a watch is already
// running. If the port lock is taken, it returns with nothing started and tries again after
// kRetryMs.
void PortMonitorWindow::startWatching() {
    trace::RecordingPort* recorder = m_environment.recorder;
    m_saved.clear();
    m_saveVcd->setEnabled(recorder != nullptr);
    m_clear->setEnabled(recorder != nullptr);
    if (recorder == nullptr || watching()) {
        showRegisters();
        showEntries();
        showState();
        return;
    }
    {
        // The block ends the lock's life before refresh() below asks for the lock itself.
        const auto held = m_board.holdPort();
        if (!held.owns_lock()) {
            // A transfer or a held-up write has the recorder; the monitor opens once it lets go,
            // and the window does not wait meanwhile.
            QTimer::singleShot(kRetryMs, this, [this] {
                // The window may have been hidden during the wait; then the attempt is dropped and
                // the next show makes a new one.
                if (isVisible()) {
                    startWatching();
                }
            });
            return;
        }
        // A recording whose release still waits is the monitor's own all the same.
        m_ownsRecording = !recorder->recording() || std::exchange(m_releasePending, false);
        // A recording started by somebody else is joined as it is: its trace is not emptied here,
        // and stopWatching leaves it running.
        if (m_ownsRecording) {
            recorder->clearTrace();
            recorder->setRecording(true);
        }
        // In a joined recording, reading starts at its present end. If 500 writes are already
        // there, the first one the monitor shows is the 501st.
        m_consumed = recorder->trace().size();
        m_marksConsumed = recorder->marks().size();
        // Dropped first because newLog would otherwise carry over the levels of the old log.
        m_log.reset();
        newLog();
        // The values the program wrote last stand on the lines: the monitor opens on them.
        const std::optional<std::uint32_t> selected = m_board.selectedAddress();
        std::vector<std::uint32_t> candidates;
        if (selected) {
            candidates.push_back(*selected);
        }
        candidates.insert(candidates.end(), m_bases.begin(), m_bases.end());
        // The selected port is tried first, then the known bases, and the first with a recorded
        // value in either register wins. The control register lies two above the base: 0x37A for
        // 0x378.
        for (const std::uint32_t base : candidates) {
            const auto data = recorder->lastWritten(base);
            const auto control = recorder->lastWritten(base + 2);
            if (data || control) {
                m_log->setLevels(base, data, control);
                break;
            }
        }
    }
    // beginTrace takes its starting levels from m_log, so it has to follow setLevels. The direct
    // refresh() fills the views without waiting for the first timer tick.
    beginTrace();
    m_timer->start();
    refresh();
}

void PortMonitorWindow::stopWatching() {
    // Stopped before the early return, so the timer is off afterwards in either case.
    m_timer->stop();
    trace::RecordingPort* recorder = m_environment.recorder;
    if (!watching() || recorder == nullptr) {
        return;
    }
    if (m_ownsRecording) {
        releaseRecording();
    }
    m_log.reset();
    m_kept.clear();
    m_consumed = 0;
    m_marksConsumed = 0;
}

// Switches the monitor's own recording off and empties it, which needs the port lock. While the
// lock is taken, m_releasePending keeps the request alive, and each failed attempt schedules the
// next.
void PortMonitorWindow::releaseRecording() {
    const auto held = m_board.holdPort();
    if (!held.owns_lock()) {
        // Tried again once the transfer or the held-up write has let the recorder go, unless
        // the monitor records again by then.
        m_releasePending = true;
        QTimer::singleShot(kRetryMs, this, [this] {
            // If the window is shown again first, startWatching takes the recording over and
            // clears the flag, so a timer left from the earlier attempt does not end the new
            // watch.
            if (m_releasePending && !watching()) {
                releaseRecording();
            }
        });
        return;
    }
    m_releasePending = false;
    trace::RecordingPort* recorder = m_environment.recorder;
    recorder->setRecording(false);
    recorder->clearTrace();
}

// Starts an empty log at the present time but keeps the port and its levels, because clearing the
// messages does not change what stands on the lines. The old log is still read while the new one
// is built, hence the local variable.
void PortMonitorWindow::newLog() {
    auto log =
        std::make_unique<trace::TrafficLog>(m_bases, m_board.revision(), m_environment.clock.now());
    if (m_log && m_log->base()) {
        log->setLevels(*m_log->base(), m_log->data(), m_log->control());
    }
    m_log = std::move(log);
}

// Empties the kept copy and makes the log's present levels its starting point. Requires m_log to
// exist.
void PortMonitorWindow::beginTrace() {
    m_kept.clear();
    m_keptMarks.clear();
    m_keptTrimmed = false;
    m_keptStart = {m_log->base(), m_log->data(), m_log->control(), m_environment.clock.now()};
    // Stays empty while no port is known, even though the diagram is then begun on the first
    // standard base. The first write thus makes refresh begin the diagram again on the port really
    // written.
    m_diagramBase = m_log->base();
    m_diagram->begin(m_diagramBase.value_or(kStandardBases.front()), m_board.revision(),
                     m_keptStart.data, m_keptStart.control, m_keptStart.time);
}

void PortMonitorWindow::clear() {
    if (!watching()) {
        return;
    }
    // Takes waiting writes into the old log first, so that they do not turn up as new messages and
    // the levels carried over are current. The second refresh below shows the emptied views.
    refresh();
    newLog();
    beginTrace();
    m_saved.clear();
    refresh();
}

// Limits the kept copy to the latest kKeptWrites writes and folds the dropped ones into
// m_keptStart, so the levels at the new beginning remain known.
void PortMonitorWindow::trimKept() {
    if (m_kept.size() <= kKeptWrites) {
        return;
    }
    const auto dropped = static_cast<std::ptrdiff_t>(m_kept.size() - kKeptWrites);
    const std::uint32_t base = m_keptStart.base.value_or(m_log->base().value_or(0));
    // The last dropped write to each register decides its starting level. Dropping 0x378=1,
    // 0x37A=4 and 0x378=3 leaves data 3 and control 4. A write to another address moves only the
    // start time.
    for (auto write = m_kept.begin(); write != m_kept.begin() + dropped; ++write) {
        if (write->address == base) {
            m_keptStart.data = write->value;
        } else if (write->address == base + 2) {
            m_keptStart.control = write->value;
        }
        m_keptStart.time = write->time;
    }
    m_keptStart.base = base;
    m_kept.erase(m_kept.begin(), m_kept.begin() + dropped);
    // Marks from before the new start go too; one at exactly that time stays.
    while (!m_keptMarks.empty() && m_keptMarks.front().time < m_keptStart.time) {
        m_keptMarks.pop_front();
    }
    // saveVcd reads this to tell the user that the file holds only the latest writes.
    m_keptTrimmed = true;
}

// Rebuilds the diagram from the kept writes and marks. The starting levels are passed only if they
// belong to the port now shown; for another port the lines begin as unknown.
void PortMonitorWindow::redrawDiagram() {
    m_diagramBase = m_log->base();
    const bool known = m_keptStart.base == m_diagramBase;
    m_diagram->begin(m_diagramBase.value_or(kStandardBases.front()), m_board.revision(),
                     known ? m_keptStart.data : std::nullopt,
                     known ? m_keptStart.control : std::nullopt, m_keptStart.time);
    const std::vector<port::PortWrite> writes(m_kept.begin(), m_kept.end());
    const std::vector<trace::TraceMark> marks(m_keptMarks.begin(), m_keptMarks.end());
    m_diagram->add(writes, marks);
}

void PortMonitorWindow::refresh() {
    trace::RecordingPort* recorder = m_environment.recorder;
    // While a transfer runs the recorder is its thread's; the monitor catches up afterwards.
    if (!watching() || recorder == nullptr || m_board.busy()) {
        return;
    }
    // Local copies let the log, the diagram and the views do their slower work after the lock is
    // released.
    std::vector<port::PortWrite> fresh;
    std::vector<trace::TraceMark> freshMarks;
    {
        // Taken under the lock and the lock let go at once, so that a tick waits no longer;
        // while somebody else holds it, the monitor catches up at its next look.
        const auto held = m_board.holdPort();
        if (!held.owns_lock()) {
            return;
        }
        const std::vector<port::PortWrite>& trace = recorder->trace();
        if (trace.size() < m_consumed) {
            // Emptied by its other user: what is there now is all new.
            m_consumed = 0;
        }
        const std::vector<trace::TraceMark>& marks = recorder->marks();
        if (marks.size() < m_marksConsumed) {
            m_marksConsumed = 0;
        }
        // Copies only what has not been read yet: with 10 consumed and 14 in the trace, elements
        // 10 to 13.
        fresh.assign(trace.begin() + static_cast<std::ptrdiff_t>(m_consumed), trace.end());
        freshMarks.assign(marks.begin() + static_cast<std::ptrdiff_t>(m_marksConsumed),
                          marks.end());
        // The copies above must be complete by now, because trace and marks refer into the
        // recorder, and clearTrace empties it. A joined recording is left intact for its user, and
        // only the reading position moves.
        if (m_ownsRecording) {
            // The monitor keeps its own copy, so the recorder's trace does not grow while it runs.
            recorder->clearTrace();
            m_consumed = 0;
            m_marksConsumed = 0;
        } else {
            m_consumed = trace.size();
            m_marksConsumed = marks.size();
        }
    }
    m_kept.insert(m_kept.end(), fresh.begin(), fresh.end());
    m_keptMarks.insert(m_keptMarks.end(), freshMarks.begin(), freshMarks.end());
    // Trimming touches the kept copy alone; the log and the diagram still receive all the fresh
    // writes below.
    trimKept();
    // Set before add, so that the log already has the present revision when the fresh writes
    // arrive.
    m_log->setRevision(m_board.revision());
    m_log->add(fresh, freshMarks);
    if (m_log->base() && m_log->base() != m_diagramBase) {
        // The first write, or writes to another port: the diagram follows the port written.
        m_diagramBase = m_log->base();
        // No levels are passed, because those known so far belong to the previous port or to none.
        m_diagram->begin(*m_diagramBase, m_board.revision(), std::nullopt, std::nullopt,
                         m_keptStart.time);
    }
    m_diagram->add(fresh, freshMarks);
    // Another revision names and decodes the lines anew.
    if (!m_diagram->paused() && (m_diagram->lanes()->writes() > 2 * kKeptWrites ||
                                 m_diagram->revision() != m_board.revision())) {
        // The diagram may collect up to twice kKeptWrites before it is rebuilt from at most
        // kKeptWrites, so this costly step does not happen at each tick once the limit is reached.
        // A paused diagram keeps its picture.
        redrawDiagram();
    }
    showRegisters();
    showEntries();
    showState();
}

// Also works without a log: address and levels are then empty, and the cells show the unknown
// sign.
void PortMonitorWindow::showRegisters() {
    const board::BoardRevision revision = m_board.revision();
    const auto base = m_log ? m_log->base() : std::nullopt;
    const auto data = m_log ? m_log->data() : std::nullopt;
    const auto control = m_log ? m_log->control() : std::nullopt;
    m_dataValue->setText(registerText(base, data));
    m_controlValue->setText(registerText(base ? std::optional(*base + 2) : std::nullopt, control));
    for (int bit = 0; bit < 8; ++bit) {
        showDataBit(m_dataBits[static_cast<std::size_t>(bit)], board::dataSignalName(revision, bit),
                    data, bit);
    }
    for (int bit = 0; bit < 4; ++bit) {
        showControlBit(m_controlBits[static_cast<std::size_t>(bit)], revision, control, bit);
    }
}

void PortMonitorWindow::showEntries() {
    std::vector<trace::TrafficEntry> entries = m_log ? m_log->entries() : decltype(entries){};
    // Leaving an unchanged list alone keeps the scroll position and the rows the user has folded.
    if (entries == m_shown) {
        return;
    }
    QScrollBar* scroll = m_entries->verticalScrollBar();
    // Read before clear() empties the tree. The view follows new messages only if it stood at the
    // end; otherwise it is not sent there.
    const bool atEnd = scroll->value() == scroll->maximum();
    m_entries->clear();
    QList<QTreeWidgetItem*> items;
    for (const trace::TrafficEntry& entry : entries) {
        auto* item =
            new QTreeWidgetItem({fromStd(trace::timeText(entry.time)),
                                 fromStd(trace::kindText(entry.kind)), fromStd(entry.summary)});
        for (const std::string& detail : entry.details) {
            item->addChild(new QTreeWidgetItem({QString(), QString(), fromStd(detail)}));
        }
        items << item;
    }
    // From here the tree owns the items. Adding them in one call spares an update for each row.
    m_entries->addTopLevelItems(items);
    m_entries->expandAll();
    if (atEnd) {
        m_entries->scrollToBottom();
    }
    // showState counts m_shown, so this method has to run before it for the number to be current.
    m_shown = std::move(entries);
}

void PortMonitorWindow::showState() {
    QString text;
    if (m_environment.recorder == nullptr) {
        text = form::Texts::tr(
            "A program ebben a futásban nem rögzíti a port írásait, ezért a "
            "forgalom nem figyelhető.");
    } else {
        text = form::Texts::tr("Üzenetek száma: %1.").arg(m_shown.size());
        if (m_log && m_log->droppedEntries() > 0) {
            text += form::Texts::tr(" A legrégebbi %1 üzenet már nem látszik.")
                        .arg(m_log->droppedEntries());
        }
    }
    // The note about the last save stays in the line until clear() or a new start of the watch
    // empties it.
    if (!m_saved.isEmpty()) {
        text += QLatin1Char(' ') + m_saved;
    }
    m_state->setText(text);
}

void PortMonitorWindow::saveVcd() {
    if (!watching()) {
        return;
    }
    // Takes in what the recorder holds at this moment, so the file need not lag behind by a timer
    // interval.
    refresh();
    const std::optional<QString> chosen =
        m_environment.dialogs.fileName({.mode = form::FileDialogRequest::Mode::Save,
                                        .filter = form::Texts::tr("VCD fájl (*.vcd)|*.vcd"),
                                        .presetName = QStringLiteral("port.vcd")});
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString path = withVcdSuffix(*chosen);
    // The name and the check for an existing file use the completed path, since that is the file
    // written: entering "run" asks about "run.vcd".
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo::exists(path) &&
        m_environment.dialogs.message(
            {.icon = form::MessageIcon::Exclamation,
             .buttons = form::MessageButtons::YesNo,
             .title = form::kApplicationTitle,
             .text = form::Texts::tr("\"%1\" már létezik!\r\nFelülírjam?").arg(name)}) !=
            form::MessageAnswer::Yes) {
        return;
    }
    const std::uint32_t base = m_log->base().value_or(kStandardBases.front());
    const std::vector<port::PortWrite> writes(m_kept.begin(), m_kept.end());
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (out) {
        // The levels known where the kept writes begin, if they are of this port.
        const bool known = m_keptStart.base == base;
        // The control register is two above the data register, as elsewhere in the monitor. Levels
        // that belong to another port are passed as unknown.
        trace::writeVcd(out, writes,
                        {.dataAddress = base,
                         .controlAddress = base + 2,
                         .revision = m_board.revision(),
                         .dataStart = known ? m_keptStart.data : std::nullopt,
                         .controlStart = known ? m_keptStart.control : std::nullopt,
                         .start = m_keptStart.time});
        // Closing flushes the buffer, and a failure there sets the stream's error state. The test
        // below thus covers opening, writing and closing alike.
        out.close();
    }
    if (!out) {
        m_environment.dialogs.message({.icon = form::MessageIcon::None,
                                       .buttons = form::MessageButtons::Ok,
                                       .title = form::kApplicationTitle,
                                       .text = form::Texts::tr("A VCD fájl nem írható: ") + path});
        return;
    }
    // The last placeholder is filled only if older writes were trimmed away; otherwise it becomes
    // an empty string.
    m_saved = form::Texts::tr("Mentve: %1 (%2 írás%3).")
                  .arg(name)
                  .arg(writes.size())
                  .arg(m_keptTrimmed ? form::Texts::tr(", csak a legutóbbiak") : QString());
    showState();
}

}  // namespace quellar::window::port_tools
