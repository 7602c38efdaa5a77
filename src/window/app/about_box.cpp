/*
 * Shows the about text in an information message with an Ok button, through the Dialogs object the
 * caller supplies, after converting it from UTF-8 to a QString.
 */
#include "window/app/about_box.h"

#include "core/app/about_text.h"
#include "window/form/environment.h"

namespace quellar::window {

void Nev_Click(Dialogs& dialogs) {
    dialogs.message({.icon = MessageIcon::Information,
                     .buttons = MessageButtons::Ok,
                     .title = kApplicationTitle,
                     .text = QString::fromStdString(app::aboutText())});
}

}  // namespace quellar::window
