#include "core/pclink/line_history.h"

#include <algorithm>

namespace quellar::pclink {

void LineHistory::write(std::uint32_t address, std::uint8_t value) {
    m_inner.write(address, value);
    const std::chrono::nanoseconds now = m_clock.sinceBoot();
    const auto [entry, first] = m_lines.try_emplace(address);
    Lines& lines = entry->second;
    const std::uint8_t changed = first ? 0xFF : static_cast<std::uint8_t>(lines.value ^ value);
    for (std::size_t bit = 0; bit < lines.changed.size(); ++bit) {
        if ((changed >> bit) & 1) {
            lines.changed[bit] = now;
        }
    }
    lines.value = value;
}

std::optional<std::chrono::nanoseconds> LineHistory::lastChange(std::uint32_t address,
                                                                std::uint8_t mask) const {
    const auto entry = m_lines.find(address);
    if (entry == m_lines.end()) {
        return std::nullopt;
    }
    std::chrono::nanoseconds latest = std::chrono::nanoseconds::min();
    for (std::size_t bit = 0; bit < entry->second.changed.size(); ++bit) {
        if ((mask >> bit) & 1) {
            latest = std::max(latest, entry->second.changed[bit]);
        }
    }
    return latest;
}

}  // namespace quellar::pclink
