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
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <fstream>

#include "core/port/address_text.h"
#include "core/port/lpt_address.h"
#include "core/timing/clock.h"
#include "core/trace/recording_port.h"
#include "core/trace/vcd.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/texts.h"

namespace quellar::window::port_tools {

namespace {

// A level not known yet: nothing was written to the register since the window opened.
const QString kUnknown = QStringLiteral("–");
const QString kHighStyle =
    QStringLiteral("QLabel { background: rgb(0, 160, 0); color: white; border: 1px solid gray; }");
const QString kLowStyle = QStringLiteral("QLabel { border: 1px solid gray; }");
// The standard printer-port bases, the first items of the `LPT` list.
constexpr std::array<std::uint32_t, 3> kStandardBases{0x378, 0x278, 0x3BC};

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QString levelText(std::optional<std::uint8_t> value, int bit) {
    if (!value) {
        return kUnknown;
    }
    return ((*value >> bit) & 1) != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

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

void showBit(QLabel* cell, const std::string& signal, std::optional<std::uint8_t> value, int bit) {
    const QString level = levelText(value, bit);
    cell->setText(fromStd(signal).replace(QLatin1Char('_'), QLatin1Char('\n')) + QLatin1Char('\n') +
                  level);
    const QString& style = level == QStringLiteral("1") ? kHighStyle : kLowStyle;
    // A new style sheet re-polishes the label; most refreshes change no level.
    if (cell->styleSheet() != style) {
        cell->setStyleSheet(style);
    }
}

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
    setMinimumSize(760, 560);
    m_bases.assign(kStandardBases.begin(), kStandardBases.end());
    for (const QString& item : environment.extraLptItems) {
        if (const auto base = port::lptBase(item.toStdString())) {
            m_bases.push_back(*base);
        }
    }
    m_timer->setInterval(kRefreshInterval);
    connect(m_timer, &QTimer::timeout, this, &PortMonitorWindow::refresh);
    new QVBoxLayout(this);
    buildRegisters();
    buildLog();
}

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
    grid->addWidget(dataLabel, 0, 0);
    grid->addWidget(m_dataValue, 0, 1);
    grid->addWidget(controlLabel, 1, 0);
    grid->addWidget(m_controlValue, 1, 1);
    // The most significant bit on the left, as the byte is written.
    for (int bit = 7; bit >= 0; --bit) {
        m_dataBits[static_cast<std::size_t>(bit)] =
            bitCell(this, QStringLiteral("FigyeloAdatBit_%1").arg(bit));
        grid->addWidget(m_dataBits[static_cast<std::size_t>(bit)], 0, 2 + 7 - bit);
    }
    for (int bit = 3; bit >= 0; --bit) {
        m_controlBits[static_cast<std::size_t>(bit)] =
            bitCell(this, QStringLiteral("FigyeloVezerloBit_%1").arg(bit));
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
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(m_entries, 1);
    column->addLayout(buttons);
}

void PortMonitorWindow::showEvent(QShowEvent* event) {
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
        const auto held = m_board.holdPort();
        m_ownsRecording = !recorder->recording();
        if (m_ownsRecording) {
            recorder->clearTrace();
            recorder->setRecording(true);
        }
        m_consumed = recorder->trace().size();
    }
    m_kept.clear();
    m_keptTrimmed = false;
    m_log.reset();
    newLog();
    m_timer->start();
    refresh();
}

void PortMonitorWindow::stopWatching() {
    m_timer->stop();
    trace::RecordingPort* recorder = m_environment.recorder;
    if (!watching() || recorder == nullptr) {
        return;
    }
    if (m_ownsRecording) {
        const auto held = m_board.holdPort();
        recorder->setRecording(false);
        recorder->clearTrace();
    }
    m_log.reset();
    m_kept.clear();
    m_consumed = 0;
}

void PortMonitorWindow::newLog() {
    auto log =
        std::make_unique<trace::TrafficLog>(m_bases, m_board.revision(), m_environment.clock.now());
    if (m_log && m_log->base()) {
        log->setLevels(*m_log->base(), m_log->data(), m_log->control());
    }
    m_log = std::move(log);
}

void PortMonitorWindow::clear() {
    if (!watching()) {
        return;
    }
    refresh();
    newLog();
    m_kept.clear();
    m_keptTrimmed = false;
    m_saved.clear();
    refresh();
}

void PortMonitorWindow::refresh() {
    trace::RecordingPort* recorder = m_environment.recorder;
    // While a transfer runs the recorder is its thread's; the monitor catches up afterwards.
    if (!watching() || recorder == nullptr || m_board.busy()) {
        return;
    }
    std::vector<port::PortWrite> fresh;
    {
        // Taken under the lock and the lock let go at once, so that a tick waits no longer.
        const auto held = m_board.holdPort();
        const std::vector<port::PortWrite>& trace = recorder->trace();
        if (trace.size() < m_consumed) {
            // Emptied by its other user: what is there now is all new.
            m_consumed = 0;
        }
        fresh.assign(trace.begin() + static_cast<std::ptrdiff_t>(m_consumed), trace.end());
        if (m_ownsRecording) {
            // The monitor keeps its own copy, so the recorder's trace does not grow while it runs.
            recorder->clearTrace();
            m_consumed = 0;
        } else {
            m_consumed = trace.size();
        }
    }
    m_kept.insert(m_kept.end(), fresh.begin(), fresh.end());
    if (m_kept.size() > kKeptWrites) {
        m_kept.erase(m_kept.begin(),
                     m_kept.begin() + static_cast<std::ptrdiff_t>(m_kept.size() - kKeptWrites));
        m_keptTrimmed = true;
    }
    m_log->setRevision(m_board.revision());
    m_log->add(fresh);
    showRegisters();
    showEntries();
    showState();
}

void PortMonitorWindow::showRegisters() {
    const board::BoardRevision revision = m_board.revision();
    const auto base = m_log ? m_log->base() : std::nullopt;
    const auto data = m_log ? m_log->data() : std::nullopt;
    const auto control = m_log ? m_log->control() : std::nullopt;
    m_dataValue->setText(registerText(base, data));
    m_controlValue->setText(registerText(base ? std::optional(*base + 2) : std::nullopt, control));
    for (int bit = 0; bit < 8; ++bit) {
        showBit(m_dataBits[static_cast<std::size_t>(bit)], board::dataSignalName(revision, bit),
                data, bit);
    }
    for (int bit = 0; bit < 4; ++bit) {
        showBit(m_controlBits[static_cast<std::size_t>(bit)],
                board::controlSignalName(revision, bit), control, bit);
    }
}

void PortMonitorWindow::showEntries() {
    std::vector<trace::TrafficEntry> entries = m_log ? m_log->entries() : decltype(entries){};
    if (entries == m_shown) {
        return;
    }
    QScrollBar* scroll = m_entries->verticalScrollBar();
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
    m_entries->addTopLevelItems(items);
    m_entries->expandAll();
    if (atEnd) {
        m_entries->scrollToBottom();
    }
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
    if (!m_saved.isEmpty()) {
        text += QLatin1Char(' ') + m_saved;
    }
    m_state->setText(text);
}

void PortMonitorWindow::saveVcd() {
    if (!watching()) {
        return;
    }
    refresh();
    const std::optional<QString> chosen =
        m_environment.dialogs.fileName({.mode = form::FileDialogRequest::Mode::Save,
                                        .filter = form::Texts::tr("VCD fájl (*.vcd)|*.vcd"),
                                        .presetName = QStringLiteral("port.vcd")});
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const QString path = withVcdSuffix(*chosen);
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
        trace::writeVcd(
            out, writes,
            {.dataAddress = base, .controlAddress = base + 2, .revision = m_board.revision()});
        out.close();
    }
    if (!out) {
        m_environment.dialogs.message({.icon = form::MessageIcon::None,
                                       .buttons = form::MessageButtons::Ok,
                                       .title = form::kApplicationTitle,
                                       .text = form::Texts::tr("A VCD fájl nem írható: ") + path});
        return;
    }
    m_saved = form::Texts::tr("Mentve: %1 (%2 írás%3).")
                  .arg(name)
                  .arg(writes.size())
                  .arg(m_keptTrimmed ? form::Texts::tr(", csak a legutóbbiak") : QString());
    showState();
}

}  // namespace quellar::window::port_tools
