#include "window/shell/about_box.h"

#include "core/app/about_text.h"
#include "window/form/environment.h"

namespace quellar::window::shell {

void Nev_Click(form::Dialogs& dialogs) {
    dialogs.message({.icon = form::MessageIcon::Information,
                     .buttons = form::MessageButtons::Ok,
                     .title = form::kApplicationTitle,
                     .text = QString::fromStdString(app::aboutText())});
}

}  // namespace quellar::window::shell
