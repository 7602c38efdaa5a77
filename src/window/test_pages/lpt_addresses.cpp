/*
 * The control address is looked up from the base, so the base comes first. Failing at either step
 * returns nothing, and a caller never gets half a pair.
 */
#include "window/test_pages/lpt_addresses.h"

#include "window/board_link/board_link.h"

namespace quellar::window::test_pages {

std::optional<diagnostics::GeneratorAddresses> takeLptAddresses(board_link::BoardLink& board) {
    const auto base = board.dataAddress();
    if (!base) {
        return std::nullopt;
    }
    const auto control = board.controlAddress(*base);
    if (!control) {
        return std::nullopt;
    }
    return diagnostics::GeneratorAddresses{*base, *control};
}

}  // namespace quellar::window::test_pages
