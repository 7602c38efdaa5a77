/*
 * Remembers the last step time of each axis separately, so a step on one axis does not delay
 * another.
 */
#include "core/diagnostics/step_spacing.h"

namespace quellar::diagnostics {

bool StepSpacing::allows(board::Axis axis, std::chrono::nanoseconds now) const {
    const auto& last = m_lastStep[static_cast<std::size_t>(axis)];
    // An axis without a recorded step may go at once. With a 10 ms interval, exactly 5 ms is
    // enough.
    return !last || now - *last >= m_minSpacing;
}

void StepSpacing::stepped(board::Axis axis, std::chrono::nanoseconds time) {
    m_lastStep[static_cast<std::size_t>(axis)] = time;
}

}  // namespace quellar::diagnostics
