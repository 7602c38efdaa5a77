// The registers, the board and the messages the session's tests drive.
#pragma once

#include <cstdint>

#include "core/board/messages.h"
#include "core/board/pin_map.h"
#include "core/pclink/cut_warning.h"
#include "core/session/requests.h"
#include "wire_reader.h"

namespace quellar::session::testing {

// The first standard parallel port's data and control registers, and a second port's data
// register.
inline constexpr std::uint32_t kData = 0x378;
inline constexpr std::uint32_t kControl = 0x37A;
inline constexpr std::uint32_t kSecondData = 0x278;

inline board::PinMap v4Pins() {
    return board::pinMap(board::BoardRevision::V40);
}

// A coil command to the board at the first port.
inline SendMessage coilMessage(board::Axis axis = board::Axis::Y,
                               board::Coil coil = board::Coil::L3) {
    const board::CoilCommand command = board::coilCommand(axis, coil);
    return {{command.begin(), command.end()}, kData, v4Pins(), pclink::MessageKind::Command};
}

}  // namespace quellar::session::testing
