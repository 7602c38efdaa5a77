#pragma once

#include <array>

#include "core/board/messages.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quellar::window::form {
class Dialogs;
}  // namespace quellar::window::form

namespace quellar::window::widgets {
class SpinButton;
}  // namespace quellar::window::widgets

namespace quellar::window::board_link {

class BoardLink;

// The upload of the parameter set into the board, behind `Letolt` on the page "Motor Setup":
// the operator confirms that the board waits in PC-Setup mode, the twenty bytes go out while
// `Bar` follows them, and the closing message asks for a repeat if the board did not restart.
// Nothing comes back from the board, so the message cannot say more; it does say when the
// bytes only went to the simulated port.
class UploadCommand {
  public:
    // The controls are looked up by name on `page`.
    UploadCommand(QWidget* page, BoardLink& link, form::Dialogs& dialogs, bool portIsSimulated);

    void Letolt_Click();

    // The values the upload carries, as the controls hold them now.
    board::UploadValues values() const;

  private:
    BoardLink& m_link;
    form::Dialogs& m_dialogs;
    bool m_portIsSimulated;
    QPushButton* m_Letolt;
    QProgressBar* m_Bar;
    std::array<widgets::SpinButton*, 12> m_FolLe{};
    QComboBox* m_Funkcio;
    widgets::SpinButton* m_Utfolle;
    widgets::SpinButton* m_Turesfolle;
    std::array<QCheckBox*, 3> m_egesz{};  // Xegesz, Yegesz, Zegesz
};

}  // namespace quellar::window::board_link
