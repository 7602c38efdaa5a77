/*
 * Runs a dialog with a port report on top and two tabs below it, one for the wiring walk and one
 * for the timing check. The buttons and the hold time only call WiringWalk; the list, the buttons'
 * state and the status text follow its lineChanged signal, which carries a line number or, at the
 * end, nothing. Showing the dialog renews the report and the list of lines, and hiding it ends
 * both checks.
 */
#include "window/port_tools/port_check_window.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "core/port_survey/port_report.h"
#include "core/timing/thread_readying.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/texts.h"
#include "window/port_tools/timing_check_panel.h"
#include "window/port_tools/wiring_walk.h"
#include "window/widgets/busy_control.h"

namespace quellar::window::port_tools {

namespace {

// Both limits are in seconds and bound what the spin box lets the user choose.
constexpr double kShortestHold = 0.2;
constexpr double kLongestHold = 10.0;
// Only marked for translation here; lineChanged translates the chosen text and puts the data byte
// in place of %1.
const char* const kEnded =
    QT_TRANSLATE_NOOP("Quellar", "Az adatvonalak újra az induláskori értéken (0x%1).");
const char* const kEndedRelayOff = QT_TRANSLATE_NOOP(
    "Quellar", "Az adatvonalak újra az induláskori értéken (0x%1), a relé kikapcsolva.");

}  // namespace

PortCheckWindow::PortCheckWindow(form::Environment& environment, board_link::BoardLink& board,
                                 port::SystemCalls& calls, QWidget* parent)
    : QDialog(parent),
      m_environment(environment),
      m_board(board),
      m_calls(calls),
      m_walk(new WiringWalk(board, this)) {
    setObjectName(QStringLiteral("PortEllenorzes"));
    setWindowTitle(form::Texts::tr("Port ellenőrzés"));
    setModal(false);
    setMinimumSize(640, 620);
    // The layout installs itself on the dialog. The build methods fetch it through layout(), so it
    // has to exist before they run.
    new QVBoxLayout(this);
    buildReport();
    // The wiring walk and the timing check share the room below the report, one at a time, so
    // that the window fits a small screen.
    m_checks = new QTabWidget(this);
    m_checks->setObjectName(QStringLiteral("PortVizsgalatok"));
    layout()->addWidget(m_checks);
    // Adds its page to m_checks, so the tab widget must exist by now; the tabs stand in the order
    // they are added.
    buildWiringCheck();
    m_timing = new TimingCheckPanel(environment.realtime, m_checks);
    m_checks->addTab(m_timing, form::Texts::tr("Időzítés"));
    connect(m_walk, &WiringWalk::lineChanged, this, &PortCheckWindow::lineChanged);
}

// The body runs before the base classes delete the child widgets, so a lineChanged sent by stop()
// still finds the list and the labels.
PortCheckWindow::~PortCheckWindow() {
    m_walk->stop();
}

void PortCheckWindow::buildReport() {
    m_simulatedNote = new QLabel(
        form::Texts::tr("A program szimulált porton fut: amit küld, nem jut el a vezérlőhöz."),
        this);
    m_simulatedNote->setObjectName(QStringLiteral("PortSzimulalt"));
    m_simulatedNote->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    m_simulatedNote->setWordWrap(true);

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("PortJelentes"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* refreshButton = new QPushButton(form::Texts::tr("Frissítés"), this);
    refreshButton->setObjectName(QStringLiteral("PortFrissites"));
    refreshButton->setToolTip(form::Texts::tr("A portok újbóli ellenőrzése"));
    connect(refreshButton, &QPushButton::clicked, this, &PortCheckWindow::refresh);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refreshButton);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(m_simulatedNote);
    // The stretch factor gives the report the spare height when the window grows.
    column->addWidget(m_report, 1);
    column->addLayout(buttons);
}

void PortCheckWindow::buildWiringCheck() {
    auto* frame = new QGroupBox(form::Texts::tr("Bekötés ellenőrzése"), this);
    frame->setObjectName(QStringLiteral("Bekotes"));
    auto* column = new QVBoxLayout(frame);

    auto* hint = new QLabel(
        form::Texts::tr("A program egyenként 1-re állítja a kártya vonalait, a többi adatvonalat "
                        "0-n tartva, hogy LED-del vagy műszerrel követni lehessen. A marómotor "
                        "relé végig kikapcsolva marad, csak a saját lépésén húz be. A végén, "
                        "leállításkor és az ablak bezárásakor az adatvonalak visszakapják az "
                        "induláskor talált értéküket, a relé kikapcsolva marad. Indításkor az "
                        "impulzus generátor leáll."),
        frame);
    hint->setWordWrap(true);
    column->addWidget(hint);

    m_lines = new QListWidget(frame);
    m_lines->setObjectName(QStringLiteral("BekotesLista"));
    // The highlighted row is the walk's, set by markLine. With no selection and no focus, a click
    // cannot make a second row stand out.
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_lines);

    auto* holdLabel = new QLabel(form::Texts::tr("Egy vonal ideje:"), frame);
    m_hold = new QDoubleSpinBox(frame);
    m_hold->setObjectName(QStringLiteral("BekotesIdo"));
    m_hold->setRange(kShortestHold, kLongestHold);
    m_hold->setSingleStep(0.1);
    m_hold->setDecimals(1);
    m_hold->setSuffix(QStringLiteral(" s"));
    // Set before valueChanged is connected, so this does not call setHold; only later changes do.
    m_hold->setValue(std::chrono::duration<double>(WiringWalk::kDefaultHold).count());
    m_hold->setToolTip(form::Texts::tr("Ennyi ideig áll 1-en egy vonal"));
    holdLabel->setBuddy(m_hold);
    connect(m_hold, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        // A value such as 0.3 has no exact binary form. Rounding gives 300 ms, where plain
        // truncation would lose a millisecond if the product came out just below 300.
        m_walk->setHold(std::chrono::milliseconds(std::lround(seconds * 1000)));
    });

    m_start = new QPushButton(form::Texts::tr("Indítás"), frame);
    m_start->setObjectName(QStringLiteral("BekotesIndit"));
    connect(m_start, &QPushButton::clicked, this, [this] { m_walk->start(); });
    m_stop = new QPushButton(form::Texts::tr("Leállítás"), frame);
    m_stop->setObjectName(QStringLiteral("BekotesLeallit"));
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_walk->stop(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(holdLabel);
    controls->addWidget(m_hold);
    controls->addStretch();
    controls->addWidget(m_start);
    controls->addWidget(m_stop);
    column->addLayout(controls);

    m_walkState = new QLabel(frame);
    m_walkState->setObjectName(QStringLiteral("BekotesAllapot"));
    m_walkState->setWordWrap(true);
    column->addWidget(m_walkState);

    m_checks->addTab(frame, form::Texts::tr("Bekötés"));
}

// Queries the ports anew and replaces the whole report, with the timing priority text added after
// the port part. The simulated-port note is brought up to date at the same time.
void PortCheckWindow::refresh() {
    const port_survey::PortReport report =
        port_survey::checkPorts(m_calls, m_environment.portName.toStdString());
    m_report->setPlainText(QString::fromStdString(
        port_survey::portReportText(report) +
        timing::timingPriorityText(timing::probeTimingPriority(m_environment.realtime))));
    m_simulatedNote->setVisible(m_environment.portIsSimulated);
}

// Creates one row per entry of wiringLines, in that order, because markLine and lineChanged use
// the walk's line number as a row number. New items carry no highlight, so the current line is
// marked again at the end.
void PortCheckWindow::showLines() {
    m_lines->clear();
    for (const WiringLine& line : wiringLines(m_board.revision())) {
        new QListWidgetItem(line.text, m_lines);
    }
    markLine(m_walk->line());
}

// An empty optional equals no row number, so calling this without a line returns all rows to plain
// and makes "Indítás" the enabled button.
void PortCheckWindow::markLine(std::optional<int> line) {
    for (int row = 0; row < m_lines->count(); ++row) {
        QListWidgetItem* item = m_lines->item(row);
        QFont font = item->font();
        font.setBold(row == line);
        item->setFont(font);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::BackgroundRole,
                      row == line ? QVariant(palette().highlight()) : QVariant());
        item->setData(Qt::ForegroundRole,
                      row == line ? QVariant(palette().highlightedText()) : QVariant());
    }
    // The button that starts or ends the walk gives way to the other one and hands it the focus,
    // so Space on "Indítás" is followed by Space on "Leállítás", not by whatever comes next.
    QPushButton* now = line ? m_stop : m_start;
    QPushButton* done = line ? m_start : m_stop;
    // Has to be asked before the button is disabled, because Qt takes the focus away from a widget
    // that becomes disabled. The other button is enabled first, since a disabled one cannot
    // receive the focus.
    const bool hadFocus = window::widgets::isFocusOfItsWindow(done);
    now->setEnabled(true);
    done->setEnabled(false);
    if (hadFocus) {
        now->setFocus(Qt::OtherFocusReason);
    }
}

void PortCheckWindow::lineChanged(std::optional<int> line) {
    // An empty optional does not equal 0, so the end of a walk takes the other branch. On 0,
    // showLines does the marking itself, from the line m_walk reports.
    if (line == 0) {
        // A new walk: the names of the revision it walks.
        showLines();
    } else {
        markLine(line);
    }
    // The bound is checked because item() returns null for a row outside the list.
    if (line && *line < m_lines->count()) {
        m_lines->scrollToItem(m_lines->item(*line));
        m_walkState->setText(form::Texts::tr("1-en: ") + m_lines->item(*line)->text());
    } else {
        // Two digits with a leading zero: a data byte of 10 becomes "0A". Upper-casing happens
        // before the number goes into the sentence, so the sentence keeps its own case.
        const QString found =
            QStringLiteral("%1").arg(m_walk->foundData(), 2, 16, QLatin1Char('0')).toUpper();
        m_walkState->setText(
            form::Texts::tr(m_walk->walksRelay() ? kEndedRelayOff : kEnded).arg(found));
    }
}

void PortCheckWindow::showEvent(QShowEvent* event) {
    // A window brought back from the task bar keeps what it showed.
    if (!event->spontaneous()) {
        refresh();
        showLines();
    }
    QDialog::showEvent(event);
}

void PortCheckWindow::hideEvent(QHideEvent* event) {
    // Minimising the window sends a spontaneous hide event, and both checks carry on through it.
    if (!event->spontaneous()) {
        m_walk->stop();
        m_timing->cancel();
    }
    QDialog::hideEvent(event);
}

}  // namespace quellar::window::port_tools
