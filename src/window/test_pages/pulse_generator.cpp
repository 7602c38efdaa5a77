#include "window/test_pages/pulse_generator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <chrono>

#include "core/diagnostics/pulse_rate.h"
#include "window/board_link/board_link.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/jog_buttons.h"
#include "window/test_pages/lpt_addresses.h"

namespace quellar::window::test_pages {

namespace {

// The most a tick writes: the control register once, a step with its direction eight times.
constexpr std::size_t kTickWrites = 9;

}  // namespace

PulseGenerator::PulseGenerator(const TestPage& page, board_link::BoardLink& board,
                               const form::Environment* environment, QObject* parent)
    : QObject(parent),
      m_page(page),
      m_board(board),
      m_timer(new GeneratorTimer(this, environment, [this] { timer1Tick(); })) {
    new JogButtons(page, m_jog, this);
    // The tick reads the button's state on its own thread.
    connect(page.SpindleGomb, &QPushButton::toggled, this,
            [this](bool pressed) { m_spindlePressed = pressed; });
    connect(page.Impulzus, &QPushButton::toggled, this, &PulseGenerator::impulzusChanged);
    // Only the operator's edits stop the generator; the rewrite of a rate that cannot run does
    // not.
    connect(page.Seb, &QLineEdit::textEdited, this, &PulseGenerator::sebEdited);
    // Escape is the quick way out of a running generator, wherever the focus is on the page.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page.Impulzus);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { m_page.Impulzus->setChecked(false); });
}

void PulseGenerator::impulzusChanged(bool pressed) {
    if (pressed) {
        start();
    } else {
        stopped();
    }
}

void PulseGenerator::start() {
    const auto addresses = takeLptAddresses(m_board);
    if (!addresses) {
        // No port to drive: the button springs back and the generator stays as it was.
        const QSignalBlocker quiet(m_page.Impulzus);
        m_page.Impulzus->setChecked(false);
        return;
    }
    m_addresses = addresses;
    const auto rate = diagnostics::pulseRateFromText(m_page.Seb->text().toStdString());
    if (rate.rewrittenText) {
        m_page.Seb->setText(QString::fromStdString(*rate.rewrittenText));
    }
    m_timer->setInterval(rate.intervalMs);
    m_spacing = diagnostics::StepSpacing(std::chrono::milliseconds(rate.intervalMs));
    m_timer->start();
    setBitBoxesEnabled(false);
    for (QPushButton* button : m_page.Mozg) {
        button->setEnabled(true);
    }
    m_page.SpindleGomb->setEnabled(true);
}

void PulseGenerator::stopped() {
    m_timer->stop();
    setBitBoxesEnabled(true);
    for (QPushButton* button : m_page.Mozg) {
        button->setEnabled(false);
    }
    m_page.SpindleGomb->setEnabled(false);
    m_page.SpindleGomb->setChecked(false);
}

void PulseGenerator::sebEdited() {
    m_page.Impulzus->setChecked(false);
    m_timer->stop();
}

PulseGenerator::~PulseGenerator() {
    // No tick may reach the board link after this.
    m_timer->stop();
}

void PulseGenerator::timer1Tick() {
    if (!m_addresses) {
        return;
    }
    m_board.tickAccess(kTickWrites, [this](port::Port& port, const board::PinMap& pins) {
        diagnostics::pulseTick(port, pins, *m_addresses, m_spindlePressed, m_jog,
                               {m_board.clock(), m_spacing});
    });
}

void PulseGenerator::stopFromOutside() {
    m_timer->stop();
    m_page.Impulzus->setChecked(false);
    setBitBoxesEnabled(true);
}

void PulseGenerator::setBitBoxesEnabled(bool enabled) {
    for (QCheckBox* box : m_page.Bitcim) {
        box->setEnabled(enabled);
    }
}

QString PulseGenerator::rateText() const {
    return m_page.Seb->text();
}

void PulseGenerator::setRateText(const QString& text) {
    m_page.Seb->setText(text);
}

bool PulseGenerator::inverted(std::size_t axis) const {
    return m_page.Invert.at(axis)->isChecked();
}

void PulseGenerator::setInverted(std::size_t axis, bool on) {
    m_page.Invert.at(axis)->setChecked(on);
}

}  // namespace quellar::window::test_pages
