/*
 * Converts between button indexes, flags, axes and directions by arithmetic on the order of the
 * enumerators: two flags per axis, the direction-raising one first, with the axes in the order of
 * board::Axis.
 */
#include "core/diagnostics/jog_flags.h"

namespace quellar::diagnostics {

board::Axis axisOf(JogFlag flag) {
    return static_cast<board::Axis>(static_cast<int>(flag) / 2);
}

bool raisesDirection(JogFlag flag) {
    return static_cast<int>(flag) % 2 == 0;
}

std::optional<JogFlag> jogFlagFor(std::size_t mozgIndex, bool inverted) {
    if (mozgIndex >= jogFlagCount) {
        return std::nullopt;
    }
    // Button 3 without inversion gives false and first flag 2, so flag 3, Y; inverted it gives
    // flag 2, YWithDir.
    const bool withDirection = (mozgIndex % 2 == 0) != inverted;
    const std::size_t axisFirstFlag = mozgIndex - mozgIndex % 2;
    return static_cast<JogFlag>(axisFirstFlag + (withDirection ? 0 : 1));
}

std::optional<JogFlag> JogFlags::first() const {
    // A single load gives the whole scan one snapshot, so a clearAll() during the loop cannot
    // change its result halfway.
    const std::uint8_t flags = m_flags.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < jogFlagCount; ++i) {
        if ((flags & bit(static_cast<JogFlag>(i))) != 0) {
            return static_cast<JogFlag>(i);
        }
    }
    return std::nullopt;
}

}  // namespace quellar::diagnostics
