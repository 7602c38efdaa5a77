#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace quellar::window::form {

// The menu bar of the main window; every item is named after its menu entry.
struct MenuBar {
    QMenu* MF = nullptr;
    QAction* MFSetNyit = nullptr;
    QAction* MFSetMent = nullptr;
    QAction* MFv = nullptr;
    QAction* MFkilepes = nullptr;
    QMenu* MB = nullptr;
    QMenu* MBKat = nullptr;
    QAction* MBKVorel = nullptr;
    QAction* MBKTamax = nullptr;
    QMenu* MBT = nullptr;
    QAction* MBTallando = nullptr;
    QAction* MBTValtozo = nullptr;
    QMenu* Mkom = nullptr;
    QAction* Mpcb32 = nullptr;
    QAction* Mpcb40 = nullptr;
    QAction* MBv = nullptr;
    QAction* MBPortCheck = nullptr;
    QAction* MBPortMonitor = nullptr;
    QMenu* Msug = nullptr;
    QAction* Nev = nullptr;
};

MenuBar buildMenuBar(QMainWindow* window);

}  // namespace quellar::window::form
