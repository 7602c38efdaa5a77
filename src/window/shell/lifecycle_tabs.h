#pragma once

#include <QObject>

class QTabWidget;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::test_pages {
class PulseGenerator;
}  // namespace quellar::window::test_pages

namespace quellar::window::shell {

// The two handlers of the tab control `SSTab1`. The generator shares its data-register bits
// with PC-Link, so the PC-Link page starts from idle lines, and any work on the tab strip stops
// a running generator before the operator turns to another page.
class TabStripHandlers : public QObject {
    Q_OBJECT
  public:
    // The index of the page "PC-Link".
    static constexpr int kPcLinkTab = 2;

    TabStripHandlers(QTabWidget& tabs, board_link::BoardLink& board,
                     test_pages::PulseGenerator& generator, QObject* parent = nullptr);

    // A page came to the front: the PC-Link page idles the link lines, every time.
    void SSTab1_Click();
    // The operator works the tab strip (a click on a tab, the keyboard focus entering it, or
    // Ctrl+Tab): stop `Timer1`, release `Impulzus`, enable `Bitcim(0..8)`.
    void SSTab1_GotFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTabWidget& m_tabs;
    board_link::BoardLink& m_board;
    test_pages::PulseGenerator& m_generator;
};

}  // namespace quellar::window::shell
