#pragma once

#include <memory>

#include "core/board/messages.h"
#include "window/motor_setup/motor_setup_page.h"

namespace quellar::window::form {
class Dialogs;
}  // namespace quellar::window::form

namespace quellar::window::widgets {
class BusyControl;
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
    // Reads and drives the controls of `page`.
    UploadCommand(const motor_setup::MotorSetupPage& page, BoardLink& link, form::Dialogs& dialogs,
                  bool portIsSimulated);
    ~UploadCommand();

    void Letolt_Click();

    // The values the upload carries, as the controls hold them now.
    board::UploadValues values() const;

  private:
    // Once the bytes are out: the closing message, the bar back to 0.
    void uploaded(bool sent);

    BoardLink& m_link;
    form::Dialogs& m_dialogs;
    bool m_portIsSimulated;
    motor_setup::MotorSetupPage m_page;
    // `Letolt` stays disabled from the click to the end of the closing message.
    std::unique_ptr<widgets::BusyControl> m_busy;
};

}  // namespace quellar::window::board_link
