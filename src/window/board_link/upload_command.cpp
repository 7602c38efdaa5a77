/*
 * Runs an upload from click to closing message: the operator confirms, the controls' values become
 * one byte stream, and the link sends it while the bar follows. A run that gets past the question
 * ends in uploaded(), whether it succeeded, failed or was refused, and m_busy marks the run in
 * progress until then. The controls are read only after the answer Yes, so the stream carries what
 * they hold at that moment.
 */
#include "window/board_link/upload_command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "core/params/upload_times.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/texts.h"
#include "window/widgets/busy_control.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::board_link {

namespace {

const char* const kQuestion =
    QT_TRANSLATE_NOOP("Quellar",
                      "Setup adatatok feltöltése a vezérlőbe!\r\n"
                      "Indítsa a CNC-t PC-Setup módba és várja meg a Vezérlő jelzését!\r\n"
                      "Kész a vezérlő az adatok fogadására?");
const char* const kDone =
    QT_TRANSLATE_NOOP("Quellar",
                      "A feltöltés kész!\r\n"
                      "Ha nem indult újra a Vezérlő, ismételje meg újra az adatok feltöltését.");
const char* const kSimulatedLine =
    QT_TRANSLATE_NOOP("Quellar", "\r\nAz adatok a szimulált portra mentek, nem egy vezérlőre.");

// The controls keep their values within what a byte holds; clamping only guards the cast.
std::uint8_t byteOf(int value) {
    // A bare cast would wrap and turn 256 into 0; clamped first, 256 goes out as 255 and -1 as 0.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

UploadCommand::UploadCommand(const motor_setup::MotorSetupPage& page, BoardLink& link,
                             form::Dialogs& dialogs, bool portIsSimulated)
    : m_link(link), m_dialogs(dialogs), m_portIsSimulated(portIsSimulated), m_page(page) {}

board::UploadValues UploadCommand::values() const {
    std::array<int, params::kValueCount> spins{};
    for (std::size_t k = 0; k < spins.size(); ++k) {
        spins[k] = m_page.FolLe[k]->value();
    }
    std::array<bool, params::kAxisCount> fullStep{};
    for (std::size_t axis = 0; axis < fullStep.size(); ++axis) {
        fullStep[axis] = m_page.egesz[axis]->isChecked();
    }
    // The list always has an entry selected once the window has started.
    return {.axes = params::uploadTimes(spins),
            .specialFunction = byteOf(std::max(m_page.Funkcio->currentIndex(), 0)),
            .pathSteps = static_cast<std::uint16_t>(std::clamp(m_page.Utfolle->value(), 0, 65535)),
            .tolerance = byteOf(m_page.Turesfolle->value()),
            .fullStep = fullStep};
}

// Defined here, where BusyControl is a complete type, because the unique_ptr member has to delete
// it.
UploadCommand::~UploadCommand() = default;

void UploadCommand::Letolt_Click() {
    // A call that comes in while the question is open or a transfer is under way is dropped, so it
    // cannot start a second run.
    if (m_busy) {
        return;
    }
    m_busy = std::make_unique<widgets::BusyControl>(m_page.Letolt);
    m_page.Bar->setValue(0);
    const form::MessageAnswer answer = m_dialogs.message({.icon = form::MessageIcon::Exclamation,
                                                          .buttons = form::MessageButtons::YesNo,
                                                          .title = form::kApplicationTitle,
                                                          .text = form::Texts::tr(kQuestion)});
    if (answer != form::MessageAnswer::Yes) {
        m_busy.reset();
        return;
    }
    const auto bytes = board::uploadStream(values());
    // Both callbacks capture this, so the object has to outlive the transfer.
    const bool queued = m_link.send(
        bytes,
        [this](std::size_t index) {
            // An index that yields no bar value leaves the bar where it stands.
            if (const auto bar = board::barAfterByte(index)) {
                m_page.Bar->setValue(*bar);
            }
        },
        pclink::MessageKind::Upload, [this](bool sent) { uploaded(sent); });
    // A refused send has to end the run here: with m_busy still set, every later click would be
    // dropped at the top.
    if (!queued) {
        uploaded(false);
    }
}

void UploadCommand::uploaded(bool sent) {
    // A refused or failed transfer has been explained already; claiming it done would mislead.
    if (sent) {
        m_dialogs.message({.icon = form::MessageIcon::Information,
                           .buttons = form::MessageButtons::Ok,
                           .title = form::kApplicationTitle,
                           .text = m_portIsSimulated
                                       ? form::Texts::tr(kDone) + form::Texts::tr(kSimulatedLine)
                                       : form::Texts::tr(kDone)});
    }
    // Reached once the closing message has returned, so until then the bar keeps its last position
    // and Letolt stays busy.
    m_page.Bar->setValue(0);
    m_busy.reset();
}

}  // namespace quellar::window::board_link
