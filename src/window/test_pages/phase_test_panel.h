#pragma once

#include <QObject>
#include <cstddef>

#include "window/test_pages/pclink_page.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::test_pages {

class LoadTestPanel;

// The frames "X/Y/Z Motor Gerjesztés:": selecting a terminal `L(k)` switches its axis off and
// energises that terminal; `Leptet` moves an axis along its phase cycle. A loaded supply is
// unloaded first, so the test never adds to the load test's phases.
class PhaseTestPanel : public QObject {
    Q_OBJECT
  public:
    PhaseTestPanel(const PcLinkPage& page, board_link::BoardLink& board,
                   const form::SharedState& state, LoadTestPanel& load, QObject* parent = nullptr);

    // An option became selected, by a click or from code. A click on the option already
    // selected selects nothing and sends nothing.
    void optionSelected(std::size_t option);
    void leptetClick(std::size_t axis);

  private:
    const PcLinkPage& m_page;
    board_link::BoardLink& m_board;
    const form::SharedState& m_state;
    LoadTestPanel& m_load;
};

}  // namespace quellar::window::test_pages
