#include "window/shell/lifecycle_tabs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

#include "window/board_link/board_link.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::shell {

namespace {

// The keys with which the tab control itself turns the pages.
bool turnsPages(const QKeyEvent& key) {
    return (key.modifiers() & Qt::ControlModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

}  // namespace

TabStripHandlers::TabStripHandlers(QTabWidget& tabs, board_link::BoardLink& board,
                                   test_pages::PulseGenerator& generator, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_board(board), m_generator(generator) {
    // A click on a tab is reported before the page changes, so the generator stops before the
    // link lines are idled.
    connect(tabs.tabBar(), &QTabBar::tabBarClicked, this, &TabStripHandlers::SSTab1_GotFocus);
    connect(&tabs, &QTabWidget::currentChanged, this, &TabStripHandlers::SSTab1_Click);
    tabs.tabBar()->installEventFilter(this);
    tabs.installEventFilter(this);
}

void TabStripHandlers::SSTab1_Click() {
    if (m_tabs.currentIndex() == kPcLinkTab) {
        m_board.idleLines();
    }
}

void TabStripHandlers::SSTab1_GotFocus() {
    m_generator.stopFromOutside();
}

bool TabStripHandlers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs.tabBar() && event->type() == QEvent::FocusIn) {
        SSTab1_GotFocus();
    } else if (watched == &m_tabs && event->type() == QEvent::KeyPress &&
               turnsPages(static_cast<const QKeyEvent&>(*event))) {
        SSTab1_GotFocus();
    }
    return false;
}

}  // namespace quellar::window::shell
