#pragma once

namespace quellar::window {

class Dialogs;

// `Nev` "Névjegy": the About box, with the program's purpose, version and authorship.
void Nev_Click(Dialogs& dialogs);

}  // namespace quellar::window
