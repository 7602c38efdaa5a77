#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/board/messages.h"

namespace quellar::diagnostics {

// One jog request: an axis, stepped with its direction line raised or with it low. The order of
// the enumerators is the priority order in which a tick picks the request it serves.
enum class JogFlag { XWithDir, X, YWithDir, Y, ZWithDir, Z };

inline constexpr std::size_t jogFlagCount = 6;

board::Axis axisOf(JogFlag flag);
bool raisesDirection(JogFlag flag);

// The flag that a press on the jog button `Mozg(mozgIndex)` sets. Even buttons step with the
// direction line raised, odd ones with it low; the axis's `Invert` box, read at the press,
// swaps the two. Nothing for an index outside 0..5.
std::optional<JogFlag> jogFlagFor(std::size_t mozgIndex, bool inverted);

// The six jog flags of the generator. All are cleared together: a release on any jog button
// ends every jog, so a step never outlives the press that asked for it. The window sets and
// clears them while the generator's timing thread reads them, so they are one atomic word: a
// tick sees every flag before a release or none.
class JogFlags {
  public:
    void set(JogFlag flag) { m_flags.fetch_or(bit(flag), std::memory_order_relaxed); }
    void clearAll() { m_flags.store(0, std::memory_order_relaxed); }
    // The set flag of highest priority, or nothing when no jog is held.
    std::optional<JogFlag> first() const;

  private:
    static std::uint8_t bit(JogFlag flag) {
        return static_cast<std::uint8_t>(1U << static_cast<unsigned>(flag));
    }

    std::atomic<std::uint8_t> m_flags = 0;
};

}  // namespace quellar::diagnostics
