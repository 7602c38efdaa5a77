/*
 * Builds the main window's menus from top to bottom, which is also the order they appear in, and
 * returns pointers to the entries. Qt's object tree owns the menus and actions, so the returned
 * struct can be copied freely but its pointers last no longer than the menu bar. No signals are
 * connected here; callers reach the actions through the struct.
 */
#include "window/form/menu_bar.h"
#include "window/form/texts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace quellar::window::form {

namespace {

// QMenuBar and QMenu both offer addMenu() but share no base class that has it, hence the two
// branches. The second cast is unchecked, so a parent that is not a menu bar must be a QMenu.
QMenu* addMenu(QWidget* parent, const char* name, const QString& caption) {
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
        menu = bar->addMenu(caption);
    } else {
        menu = static_cast<QMenu*>(parent)->addMenu(caption);
    }
    menu->setObjectName(QString::fromLatin1(name));
    // The entry that opens a menu is a separate QAction; giving it the same name lets a search by
    // name find either object.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Check marks are independent flags; the handlers set both marks of a pair themselves.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                 bool checked = false) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

}  // namespace

// QMainWindow::menuBar() creates the bar on first use and returns the same one afterwards, so a
// second call would append a second set of menus. Captions are translated once, here, so the
// translation has to be loaded beforehand.
MenuBar buildMenuBar(QMainWindow* window) {
    MenuBar m;
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // Keeps the bar inside the window even on desktops that would move it to a global menu bar.
    bar->setNativeMenuBar(false);

    m.MF = addMenu(bar, "MF", Texts::tr("Fájl"));
    m.MFSetNyit = addItem(m.MF, "MFSetNyit", Texts::tr("Setup Megnyitás"));
    m.MFSetMent = addItem(m.MF, "MFSetMent", Texts::tr("Setup Mentés"));
    m.MFv = m.MF->addSeparator();
    m.MFv->setObjectName(QStringLiteral("MFv"));
    m.MFkilepes = addItem(m.MF, "MFkilepes", Texts::tr("Kilépés"));

    m.MB = addMenu(bar, "MB", Texts::tr("Beállítás"));
    m.MBKat = addMenu(m.MB, "MBKat", Texts::tr("Firmware Kategória"));
    // The start marks matter beyond display: DerivedFigures reads the mark of MBKVorel to choose
    // the edition it calculates with.
    m.MBKVorel = addItem(m.MBKat, "MBKVorel", QStringLiteral("Vorel"), true, true);
    m.MBKTamax = addItem(m.MBKat, "MBKTamax", QStringLiteral("Tamax"), true, false);
    // The firmware edition follows the loaded setup file; the operator cannot switch it by hand.
    m.MBKat->menuAction()->setEnabled(false);
    m.MBT = addMenu(m.MB, "MBT", Texts::tr("Tartóági frekvencia"));
    m.MBTallando = addItem(m.MBT, "MBTallando", Texts::tr("Állandó"), true, true);
    m.MBTValtozo = addItem(m.MBT, "MBTValtozo", Texts::tr("Változó"), true, false);
    m.Mkom = addMenu(m.MB, "Mkom", Texts::tr("Kommunikáció módja"));
    m.Mpcb32 = addItem(m.Mkom, "Mpcb32", Texts::tr("PCB V3.2"), true, false);
    m.Mpcb40 = addItem(m.Mkom, "Mpcb40", Texts::tr("PCB V4.x"), true, true);
    m.MBv = m.MB->addSeparator();
    m.MBv->setObjectName(QStringLiteral("MBv"));
    m.MBPortCheck = addItem(m.MB, "MBPortCheck", Texts::tr("Port ellenőrzés…"));
    m.MBPortMonitor = addItem(m.MB, "MBPortMonitor", Texts::tr("Port figyelő…"));

    m.Msug = addMenu(bar, "Msug", Texts::tr("Súgó"));
    m.Nev = addItem(m.Msug, "Nev", Texts::tr("Névjegy"));
    return m;
}

}  // namespace quellar::window::form
