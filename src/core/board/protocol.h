#pragma once

// The timing of PC-Link as the board reads it: for the sender and for the readers of a trace.

#include <chrono>

namespace quellar::board {

// Each PC-Link phase (data set, clock raised, clock dropped) holds at least this long: the board
// samples the lines on the clock edges. A pulse generator's tick writes its bytes back to back,
// far closer together than this.
inline constexpr std::chrono::milliseconds kPhase{1};

// The board takes a pause of more than this between two bits as the end of a message, so no
// byte, and no message, spans one.
inline constexpr std::chrono::milliseconds kByteGap{10};

// Before a message whose lines are not idle and quiet, they are idled (clock and data low) and
// held so long, longer than kByteGap: the board then ends whatever it was reading, and drops
// the stray bit that a falling clock may have given it, before the first bit of the message.
inline constexpr std::chrono::milliseconds kIdleHold = kByteGap + kPhase;

}  // namespace quellar::board
