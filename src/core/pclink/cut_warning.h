#pragma once

// What the operator is told of a PC-Link message that a pause cut in two.

#include <optional>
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

// Which byte the pause fell in and how long it was, that the board dropped the message, what to
// do, and how the off after it went; in the current language, its lines joined by `lineBreak`.
std::string cutWarning(MessageKind kind, const MessageCut& cut, const OffAgain& off,
                       std::string_view lineBreak = "\r\n");

}  // namespace quellar::pclink
