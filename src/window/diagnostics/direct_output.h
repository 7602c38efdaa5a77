#pragma once

#include <QObject>
#include <optional>

#include "core/diagnostics/pulse_tick.h"
#include "window/diagnostics/test_page.h"

namespace quellar::window {

class BoardLink;
class PulseGenerator;

// The frame "Direkt bit beállítás:": `Kuld` writes the ticked data bits and the relay bit as
// whole register bytes, `Torles` writes zeros to both registers. Both show the two addresses
// used and stop the pulse generator first, which would overwrite the pattern at its next tick.
class DirectOutput : public QObject {
    Q_OBJECT
  public:
    DirectOutput(const TestPage& page, BoardLink& board, PulseGenerator& generator,
                 QObject* parent = nullptr);

    void kuldClick();
    void torlesClick();

  private:
    // `LptBase` and `LptControl` from the `LPT` selection, shown on `Cim1` and `Cim2`.
    std::optional<diagnostics::GeneratorAddresses> takeAndShowAddresses();

    const TestPage& m_page;
    BoardLink& m_board;
    PulseGenerator& m_generator;
};

}  // namespace quellar::window
