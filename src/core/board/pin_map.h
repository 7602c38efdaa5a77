#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/board/axis.h"

namespace quellar::board {

// The two revisions of the driver board; they wire their signals to different port bits.
enum class BoardRevision { V32, V40 };

// Bit numbers of the board's signals. Spindle is a control-register bit, all others are
// data-register bits. The PC-Link lines share their bits with direction lines: LinkData with
// YDir and LinkClock with ZDir on both revisions.
struct PinMap {
    std::uint8_t XStep;
    std::uint8_t XDir;
    std::uint8_t YStep;
    std::uint8_t YDir;
    std::uint8_t ZStep;
    std::uint8_t ZDir;
    std::uint8_t Spindle;
    std::uint8_t LinkData;
    std::uint8_t LinkClock;
    // The relay sits on control bit 1, whose pin the port drives inverted: a set bit leaves the
    // pin low and the relay off, a clear bit switches it on.
    bool SpindleOnWhenClear;
};

// Whether the spindle relay is switched on by the control-register byte `control`.
bool relayOn(const PinMap& pins, std::uint8_t control);

// The control-register byte `control` with the relay bit at the level that switches the relay on
// or off, every other bit kept.
std::uint8_t withRelay(const PinMap& pins, std::uint8_t control, bool on);

// `control` with the relay off on either board: both revisions wire the relay to the same control
// bit at the same polarity, so a port back-end that knows no revision can keep it off.
std::uint8_t withRelayOffOnEveryBoard(std::uint8_t control);

// Whether the port drives the pin of control bit `bit` (0..3) at the opposite level of the bit:
// bits 0, 1 and 3 (pins 1, 14 and 17) are inverted, bit 2 (pin 16) is not.
constexpr bool controlLineInverted(int bit) {
    return bit != 2;
}

PinMap pinMap(BoardRevision revision);

// The mask of bit number `bit` in a register byte; none for a number outside the byte.
constexpr std::uint8_t bitMask(std::uint8_t bit) {
    return bit < 8 ? static_cast<std::uint8_t>(1U << bit) : std::uint8_t{0};
}

// The data-register masks of an axis's step and direction lines.
struct AxisLines {
    std::uint8_t step;
    std::uint8_t direction;
};
AxisLines axisLines(const PinMap& pins, Axis axis);

// Caption of the direct-output check box `Bitcim(i)`: data bits 0..7 carry the step and
// direction label of the bit, index 8 is the spindle relay bit of the control register.
// An index outside 0..8 gives an empty text.
std::string bitCaption(BoardRevision revision, int i);

// The stored board revision: "40" is PCB V4.x, every other text (empty included) PCB V3.2.
BoardRevision revisionFromText(std::string_view stored);
std::string revisionText(BoardRevision revision);
// What the window shows for the revision: "PCB V3.2" or "PCB V4.x".
std::string revisionDisplayText(BoardRevision revision);

// Name of the signal wire on a data bit in a recorded trace: the signals of the revision on that
// bit joined with "_" (XStep, XDir, YStep, YDir, ZStep, ZDir, LinkData, LinkClock in this order),
// or "D0".."D7" where the bit carries none.
std::string dataSignalName(BoardRevision revision, int bit);
// "Spindle" for the relay bit of the control register, "C0".."C3" for the others.
std::string controlSignalName(BoardRevision revision, int bit);

}  // namespace quellar::board
