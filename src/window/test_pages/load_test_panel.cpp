/*
 * Raises the test load step by step and switches it off again, keeping the display and the shared
 * load level in line with m_test. A click on TapFel first selects "off" for every axis, then asks
 * m_test for the next step, shows it and sends its command. m_busy spans both paths: it exists
 * from the click until the board link reports the send finished, and while it exists further
 * TapFel clicks are ignored.
 */
#include "window/test_pages/load_test_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/board/axis.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/widgets/busy_control.h"
#include "window/widgets/led_bar.h"

namespace quellar::window::test_pages {

LoadTestPanel::LoadTestPanel(const PcLinkPage& page, board_link::BoardLink& board,
                             form::SharedState& state, form::Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_page(page), m_board(board), m_state(state), m_dialogs(dialogs) {
    connect(page.TapFel, &QPushButton::clicked, this, &LoadTestPanel::tapFelClick);
    connect(page.TapStop, &QPushButton::clicked, this, &LoadTestPanel::tapStopClick);
}

// Defined here because deleting m_busy needs the complete BusyControl type.
LoadTestPanel::~LoadTestPanel() = default;

void LoadTestPanel::tapFelClick() {
    if (m_busy) {
        return;
    }
    // Disabled until the step is sent, so that impatient clicks are not queued as extra steps.
    m_busy = std::make_unique<widgets::BusyControl>(m_page.TapFel);
    m_page.LEDsav->setMarks(diagnostics::ledMark150, diagnostics::ledMark100);
    // The steps count from every axis switched off; selecting "Ki" sends that axis's off
    // commands through the phase test.
    for (const board::Axis axis : board::kAxes) {
        QRadioButton* off = m_page.L[diagnostics::offOption(axis)];
        if (!off->isChecked()) {
            off->setChecked(true);
        }
    }
    // An empty result means the step was refused: the button is released, a beep sounds, and the
    // shared level and the displayed load stay as they were.
    const auto step = m_test.step(m_page.TulH->isChecked(), m_page.Teh200->isChecked());
    if (!step) {
        m_busy.reset();
        m_dialogs.beep();
        return;
    }
    m_state.loadLevel = step->level;
    m_page.LEDsav->setLevel(step->ledValue);
    showWarning(step->warning);
    sendThenLetGo(step->command);
    showLoad(step->colour, QString::fromStdString(step->text));
}

void LoadTestPanel::sendThenLetGo(std::span<const std::uint8_t> bytes) {
    // The callback releases the button whether or not the sending succeeded. If send() returns
    // false, the button is released here instead, or it would stay disabled.
    if (!m_board.send(bytes, {}, pclink::MessageKind::Command, [this](bool) { m_busy.reset(); })) {
        m_busy.reset();
    }
}

void LoadTestPanel::tapStopClick() {
    // A stop is accepted even while a step is still being sent; the existing m_busy is then kept
    // rather than replaced.
    if (!m_busy) {
        m_busy = std::make_unique<widgets::BusyControl>(m_page.TapFel);
    }
    m_page.LEDsav->clear();
    const auto offCommands = m_test.stop();
    m_state.loadLevel = m_test.level();
    sendThenLetGo(offCommands);
    showLoad(diagnostics::loadGreen,
             QString::fromUtf8(diagnostics::idleLoadText.data(), diagnostics::idleLoadText.size()));
    // The permissions are withdrawn with the load, so the next run needs them to be ticked again.
    m_page.TulH->setChecked(false);
    m_page.Teh200->setChecked(false);
    showWarning(false);
}

void LoadTestPanel::showWarning(bool lit) {
    m_page.Figy->setEnabled(lit);
    m_page.Figy2->setEnabled(lit);
    QPalette palette = m_page.Figy2->palette();
    // Unlit, the frame takes the application's current button colour, so it blends in with the
    // theme in use.
    palette.setColor(QPalette::Window,
                     lit ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
    m_page.Figy2->setPalette(palette);
    // Without this, the Window colour set above might not be painted, since child widgets do not
    // fill their background by default.
    m_page.Figy2->setAutoFillBackground(true);
}

void LoadTestPanel::showLoad(diagnostics::Rgb colour, const QString& text) {
    QPalette palette = m_page.Taptext->palette();
    palette.setColor(QPalette::Text, QColor(colour.red, colour.green, colour.blue));
    m_page.Taptext->setPalette(palette);
    m_page.Taptext->setText(text);
}

}  // namespace quellar::window::test_pages
