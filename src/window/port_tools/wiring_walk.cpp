#include "window/port_tools/wiring_walk.h"

#include <QPointer>

#include <QTimer>
#include <array>

#include "core/board/pin_map.h"
#include "window/board_link/board_link.h"
#include "window/form/texts.h"

namespace quellar::window::port_tools {

namespace {

// The data lines D0..D7 are pins 2..9 of the 25-pin connector.
constexpr int kFirstDataPin = 2;
// Pins of control bits 0..3; bits 0, 1 and 3 are inverted between the register and the pin.
constexpr std::array<int, 4> kControlPins{1, 14, 16, 17};

QString signalsOn(board::BoardRevision revision, int bit) {
    const QString name = QString::fromStdString(board::dataSignalName(revision, bit));
    if (name == QStringLiteral("D%1").arg(bit)) {
        return form::Texts::tr("nincs jele");
    }
    return QString(name).replace(QLatin1Char('_'), QStringLiteral(" / "));
}

}  // namespace

std::vector<WiringLine> wiringLines(board::BoardRevision revision) {
    std::vector<WiringLine> lines;
    for (int bit = 0; bit < 8; ++bit) {
        lines.push_back({false, bit,
                         form::Texts::tr("%1. adatbit (%2. tű): %3")
                             .arg(bit)
                             .arg(kFirstDataPin + bit)
                             .arg(signalsOn(revision, bit))});
    }
    const int relay = board::pinMap(revision).Spindle;
    QString pin = form::Texts::tr("%1. tű").arg(kControlPins[static_cast<std::size_t>(relay & 3)]);
    if (board::controlLineInverted(relay)) {
        pin += form::Texts::tr(", a tűn fordított szintű");
    }
    lines.push_back({true, relay,
                     form::Texts::tr("%1. vezérlőbit (%2): Spindle (relé), a relé behúz (kattan)")
                         .arg(relay)
                         .arg(pin)});
    return lines;
}

WiringWalk::WiringWalk(board_link::BoardLink& board, QObject* parent)
    : QObject(parent), m_board(board), m_timer(new QTimer(this)) {
    m_timer->setInterval(m_hold);
    connect(m_timer, &QTimer::timeout, this, &WiringWalk::step);
    connect(&m_board, &board_link::BoardLink::transferFinished, this, [this] {
        if (m_endPending && !m_readPending) {
            m_endPending = false;
            writeEnd();
        }
    });
}

WiringWalk::~WiringWalk() {
    stop();
}

void WiringWalk::setHold(std::chrono::milliseconds hold) {
    m_hold = hold;
    m_timer->setInterval(hold);
}

bool WiringWalk::start() {
    if (running()) {
        return true;
    }
    // A transfer's byte is none to restore; nor is the line of a walk whose end still waits
    // for the byte it found.
    if (m_board.busy() || m_readPending) {
        return false;
    }
    if (m_stopGenerator) {
        m_stopGenerator();
    }
    const std::optional<std::uint32_t> data = m_board.dataAddress();
    if (!data) {
        return false;
    }
    m_data = *data;
    m_control = m_board.controlAddress(*data);
    // The byte found is written back at the end; the end waits for it.
    m_readPending = true;
    m_board.read(*data, [self = QPointer(this)](std::uint8_t found) {
        if (self) {
            self->foundRead(found);
        }
    });
    m_pins = m_board.pins();
    m_lines = wiringLines(m_board.revision());
    if (!m_control) {
        // Without a control register only the data lines can be walked.
        m_lines.pop_back();
    }
    m_board.mark(trace::TraceMark::Kind::WalkStart);
    raise(0);
    m_timer->start();
    return true;
}

void WiringWalk::stop() {
    if (!running()) {
        return;
    }
    m_timer->stop();
    m_line.reset();
    end();
    emit lineChanged(std::nullopt);
}

void WiringWalk::step() {
    if (!running() || m_board.busy()) {
        return;
    }
    const int next = *m_line + 1;
    if (next == static_cast<int>(m_lines.size())) {
        stop();
        return;
    }
    raise(next);
}

void WiringWalk::raise(int line) {
    const WiringLine& raised = m_lines[static_cast<std::size_t>(line)];
    m_board.write(m_data,
                  raised.control ? 0 : board::bitMask(static_cast<std::uint8_t>(raised.bit)));
    if (m_control) {
        // The relay line is the only control line the walk raises.
        m_board.write(*m_control, relayControl(raised.control));
    }
    m_line = line;
    emit lineChanged(line);
}

void WiringWalk::foundRead(std::uint8_t found) {
    m_found = found;
    m_readPending = false;
    if (m_endPending && !m_board.busy()) {
        m_endPending = false;
        writeEnd();
    }
    if (!running()) {
        // Stopped before the byte came in: the end is told again, now with the byte it restores.
        emit lineChanged(std::nullopt);
    }
}

void WiringWalk::end() {
    if (m_board.busy() || m_readPending) {
        m_endPending = true;
        return;
    }
    writeEnd();
}

void WiringWalk::writeEnd() {
    m_board.write(m_data, m_found);
    if (m_control) {
        m_board.write(*m_control, relayControl(false));
    }
    m_board.mark(trace::TraceMark::Kind::WalkEnd);
}

}  // namespace quellar::window::port_tools
