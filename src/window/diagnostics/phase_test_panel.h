#pragma once

#include <QObject>
#include <cstddef>

#include "window/diagnostics/pclink_page.h"

namespace quellar::window {

class BoardLink;
class LoadTestPanel;
struct SharedState;

// The frames "X/Y/Z Motor Gerjesztés:": selecting a terminal `L(k)` switches its axis off and
// energises that terminal; `Leptet` moves an axis along its phase cycle. A loaded supply is
// unloaded first, so the test never adds to the load test's phases.
class PhaseTestPanel : public QObject {
    Q_OBJECT
  public:
    PhaseTestPanel(const PcLinkPage& page, BoardLink& board, const SharedState& state,
                   LoadTestPanel& load, QObject* parent = nullptr);

    // An option became selected, by a click or from code. A click on the option already
    // selected selects nothing and sends nothing.
    void optionSelected(std::size_t option);
    void leptetClick(std::size_t axis);

  private:
    const PcLinkPage& m_page;
    BoardLink& m_board;
    const SharedState& m_state;
    LoadTestPanel& m_load;
};

}  // namespace quellar::window
