#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/link/pclink_messages.h"

namespace quellar::diagnostics {

// One jog request: an axis, stepped with its direction line raised or with it low. The order of
// the enumerators is the priority order in which a tick picks the request it serves.
enum class JogFlag { XWithDir, X, YWithDir, Y, ZWithDir, Z };

inline constexpr std::size_t jogFlagCount = 6;

link::Axis axisOf(JogFlag flag);
bool raisesDirection(JogFlag flag);

// The flag that a press on the jog button `Mozg(mozgIndex)` sets. Even buttons step with the
// direction line raised, odd ones with it low; the axis's `Invert` box, read at the press,
// swaps the two. Nothing for an index outside 0..5.
std::optional<JogFlag> jogFlagFor(std::size_t mozgIndex, bool inverted);

// The six jog flags of the generator. All are cleared together: a release on any jog button
// ends every jog, so a step never outlives the press that asked for it.
class JogFlags {
  public:
    void set(JogFlag flag) { m_flags[static_cast<std::size_t>(flag)] = true; }
    void clearAll() { m_flags = {}; }
    // The set flag of highest priority, or nothing when no jog is held.
    std::optional<JogFlag> first() const;

  private:
    std::array<bool, jogFlagCount> m_flags{};
};

}  // namespace quellar::diagnostics
