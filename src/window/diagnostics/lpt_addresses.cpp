/*
 * Yields both register addresses or nothing: the control address is derived from the data address,
 * so a failure at either step gives nullopt.
 */
#include "window/diagnostics/lpt_addresses.h"

#include "window/board/board_link.h"

namespace quellar::window {

std::optional<diagnostics::GeneratorAddresses> takeLptAddresses(BoardLink& board) {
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

}  // namespace quellar::window
