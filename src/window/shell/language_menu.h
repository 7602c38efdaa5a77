#pragma once

class QAction;
class QMainWindow;

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::shell {

// The menu "Nyelv / Language" in the menu bar before `before` (the help menu), named in both
// languages so that an operator who reads only one finds it. Its items "Magyar" and "English"
// (`MnyelvHu`, `MnyelvEn`) show the running language; choosing one stores it as the setting `Lang`,
// which the next start takes, and says so in both languages: the window is built once, in one
// language.
void addLanguageMenu(QMainWindow* window, QAction* before, form::Environment& environment);

}  // namespace quellar::window::shell
