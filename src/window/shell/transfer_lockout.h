// The window's acting controls, disabled while a transfer has the port.
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::shell {

// A PC-Link message must reach the board whole, and the operator's other actions would either
// cut into it or be taken for granted before it has gone out. So for the length of a transfer
// every control that acts is disabled (the buttons and choices of every page, the spin buttons,
// the `LPT` list, the tab switch, the menu commands but "Kilépés" and "Port figyelő…"), while
// the window itself goes on: it repaints, moves the progress bar, follows the port monitor and
// takes signals and the close box. What was enabled comes back enabled, the focus with it.
class TransferLockout : public QObject {
    Q_OBJECT
  public:
    TransferLockout(board_link::BoardLink& board, QWidget& pages, const form::MenuBar& menus,
                    QObject* parent = nullptr);

  private:
    void lock();
    void unlock();

    QWidget& m_pages;
    const form::MenuBar& m_menus;
    std::vector<QPointer<QWidget>> m_disabled;
    std::vector<QPointer<QAction>> m_disabledActions;
    QPointer<QWidget> m_focus;
};

}  // namespace quellar::window::shell
