#pragma once

#include <QObject>
#include <optional>

#include "core/diagnostics/pulse_tick.h"
#include "window/test_pages/test_page.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::test_pages {

class PulseGenerator;

// The frame "Direkt bit beállítás:": `Kuld` writes the ticked data bits and the relay bit as
// whole register bytes, `Torles` writes zeros to both registers. Both show the two addresses
// used and stop the pulse generator first, which would overwrite the pattern at its next tick.
class DirectOutput : public QObject {
    Q_OBJECT
  public:
    DirectOutput(const TestPage& page, board_link::BoardLink& board, PulseGenerator& generator,
                 QObject* parent = nullptr);

    void kuldClick();
    void torlesClick();

  private:
    // `LptBase` and `LptControl` from the `LPT` selection, shown on `Cim1` and `Cim2`.
    std::optional<diagnostics::GeneratorAddresses> takeAndShowAddresses();

    const TestPage& m_page;
    board_link::BoardLink& m_board;
    PulseGenerator& m_generator;
};

}  // namespace quellar::window::test_pages
