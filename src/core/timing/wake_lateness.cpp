/*
 * Keeps a ring of recent wake-up latenesses and recomputes the margin only on every sixteenth
 * sample, so the other calls cost a store and counter updates.
 */
#include "core/timing/wake_lateness.h"

#include <algorithm>

namespace quellar::timing {

void WakeLateness::add(std::chrono::nanoseconds lateness) {
    // An early wake-up counts as zero, so it cannot pull the margin down.
    m_samples[m_next] = std::max(lateness, std::chrono::nanoseconds::zero());
    m_next = (m_next + 1) % kWindow;
    m_count = std::min(m_count + 1, kWindow);
    if (++m_sinceUpdate < kUpdateEvery) {
        return;
    }
    m_sinceUpdate = 0;
    const auto held = static_cast<std::ptrdiff_t>(m_count);
    std::copy_n(m_samples.begin(), held, m_sorted.begin());
    // The nearest-rank 99th percentile.
    const std::ptrdiff_t rank = (held * 99 + 99) / 100 - 1;
    // This reorders its range, hence the copy: the ring must keep its order of arrival. With 16
    // held the rank is 15, the largest; with 256 it is 253, the third largest.
    std::nth_element(m_sorted.begin(), m_sorted.begin() + rank, m_sorted.begin() + held);
    m_margin =
        std::clamp(m_sorted[static_cast<std::size_t>(rank)] + kHeadroom, kMinMargin, kMaxMargin);
}

}  // namespace quellar::timing
