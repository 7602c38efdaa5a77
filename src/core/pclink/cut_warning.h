#pragma once

// What follows a PC-Link message that a pause cut in two: the off once more, and what the
// operator is told.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/pclink/pclink.h"

namespace quellar::pclink {

enum class MessageKind {
    Upload,   // the setup upload: the board takes it in PC-Setup mode only
    Command,  // coil commands, the off among them
};

// How the off went that follows a cut message: a fragment of a message may read as a coil
// command, so all three axes are switched off once more.
struct OffAgain {
    bool reached = true;            // it reached the port
    std::optional<MessageCut> cut;  // it was cut as well
};

// After a message cut by a pause, the off of all three axes once more through `send`: the board
// read the rest of the message as one of its own, which may have been a coil command. None for a
// message that was not cut.
std::optional<OffAgain> offAfterCut(const Sent& message,
                                    const std::function<Sent(std::span<const std::uint8_t>)>& send);

// Which byte the pause fell in and how long it was, that the board dropped the message, what to
// do, and how the off after it went; in the current language, its lines joined by `lineBreak`.
std::string cutWarning(MessageKind kind, const MessageCut& cut, const OffAgain& off,
                       std::string_view lineBreak = "\r\n");

}  // namespace quellar::pclink
