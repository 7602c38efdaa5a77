#pragma once

namespace quellar::window::form {
class Dialogs;
}  // namespace quellar::window::form

namespace quellar::window::shell {

// `Nev` "Névjegy": the About box, with the program's purpose, version and authorship.
void Nev_Click(form::Dialogs& dialogs);

}  // namespace quellar::window::shell
