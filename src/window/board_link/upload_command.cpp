#include "window/board_link/upload_command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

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

template <typename Control>
Control* control(QWidget* page, const QString& name) {
    return page->findChild<Control*>(name);
}

// The controls keep their values within what a byte holds; clamping only guards the cast.
std::uint8_t byteOf(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

UploadCommand::UploadCommand(QWidget* page, BoardLink& link, form::Dialogs& dialogs,
                             bool portIsSimulated)
    : m_link(link),
      m_dialogs(dialogs),
      m_portIsSimulated(portIsSimulated),
      m_Letolt(control<QPushButton>(page, QStringLiteral("Letolt"))),
      m_Bar(control<QProgressBar>(page, QStringLiteral("Bar"))),
      m_Funkcio(control<QComboBox>(page, QStringLiteral("Funkcio"))),
      m_Utfolle(control<widgets::SpinButton>(page, QStringLiteral("Utfolle"))),
      m_Turesfolle(control<widgets::SpinButton>(page, QStringLiteral("Turesfolle"))) {
    for (std::size_t k = 0; k < m_FolLe.size(); ++k) {
        m_FolLe[k] = control<widgets::SpinButton>(page, QStringLiteral("FolLe_%1").arg(k));
    }
    const std::array<QString, 3> egeszNames{QStringLiteral("Xegesz"), QStringLiteral("Yegesz"),
                                            QStringLiteral("Zegesz")};
    for (std::size_t axis = 0; axis < m_egesz.size(); ++axis) {
        m_egesz[axis] = control<QCheckBox>(page, egeszNames[axis]);
    }
}

board::UploadValues UploadCommand::values() const {
    board::UploadValues values;
    for (std::size_t k = 0; k < m_FolLe.size(); ++k) {
        values.FolLe[k] = byteOf(m_FolLe[k]->value());
    }
    // The list always has an entry selected once the window has started.
    values.Funkcio = byteOf(std::max(m_Funkcio->currentIndex(), 0));
    values.Utfolle = static_cast<std::uint16_t>(std::clamp(m_Utfolle->value(), 0, 65535));
    values.Turesfolle = byteOf(m_Turesfolle->value());
    values.Xegesz = m_egesz[0]->isChecked();
    values.Yegesz = m_egesz[1]->isChecked();
    values.Zegesz = m_egesz[2]->isChecked();
    return values;
}

void UploadCommand::Letolt_Click() {
    const widgets::BusyControl busy(m_Letolt);
    m_Bar->setValue(0);
    const form::MessageAnswer answer = m_dialogs.message({.icon = form::MessageIcon::Exclamation,
                                                          .buttons = form::MessageButtons::YesNo,
                                                          .title = form::kApplicationTitle,
                                                          .text = form::Texts::tr(kQuestion)});
    if (answer != form::MessageAnswer::Yes) {
        return;
    }
    const auto bytes = board::uploadStream(values());
    const bool sent = m_link.send(bytes, [this](std::size_t index) {
        if (const auto bar = board::barAfterByte(index)) {
            m_Bar->setValue(*bar);
        }
    });
    // A refused or failed transfer has been explained already; claiming it done would mislead.
    if (sent) {
        m_dialogs.message({.icon = form::MessageIcon::Information,
                           .buttons = form::MessageButtons::Ok,
                           .title = form::kApplicationTitle,
                           .text = m_portIsSimulated
                                       ? form::Texts::tr(kDone) + form::Texts::tr(kSimulatedLine)
                                       : form::Texts::tr(kDone)});
    }
    m_Bar->setValue(0);
}

}  // namespace quellar::window::board_link
