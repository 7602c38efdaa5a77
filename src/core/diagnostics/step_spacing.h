#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/board/messages.h"

namespace quellar::diagnostics {

// Keeps the step edges of each axis at least half an interval apart where it matters, at the
// port: a motor cannot follow two steps in a burst. The check is made against the time the last
// step write of the axis had returned, just before the next step is written, so no delay before
// the write (a late wake-up, a slow register read, a busy thread) can bring two edges closer.
class StepSpacing {
  public:
    explicit StepSpacing(std::chrono::nanoseconds interval = {}) : m_minSpacing(interval / 2) {}

    // Whether a step of `axis` written at or after `now` keeps its distance.
    bool allows(board::Axis axis, std::chrono::nanoseconds now) const;
    // The step write of `axis` returned at `time`.
    void stepped(board::Axis axis, std::chrono::nanoseconds time);
    // A step that allows() refused.
    void refuse() { ++m_refused; }

    std::uint64_t refused() const { return m_refused; }

  private:
    std::chrono::nanoseconds m_minSpacing;
    std::array<std::optional<std::chrono::nanoseconds>, 3> m_lastStep{};
    std::uint64_t m_refused = 0;
};

}  // namespace quellar::diagnostics
