#pragma once

#include <optional>

#include "core/diagnostics/pulse_tick.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::test_pages {

// `LptBase` and `LptControl` as the generator and the direct output take them from the `LPT`
// selection. None when no item is selected (the board link has told the operator) or when the
// base has no known control register, so nothing is ever written to a guessed address.
std::optional<diagnostics::GeneratorAddresses> takeLptAddresses(board_link::BoardLink& board);

}  // namespace quellar::window::test_pages
