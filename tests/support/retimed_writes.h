#pragma once

#include <chrono>
#include <span>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::testing {

// The writes in their order, each taken as one 1 ms phase: what the board reads from what was
// written, whatever a busy test machine did to the time between the writes. How long the phases
// really were is checked on the writes as they came.
inline std::vector<port::PortWrite> retimed(std::span<const port::PortWrite> writes) {
    std::vector<port::PortWrite> evenly(writes.begin(), writes.end());
    for (std::size_t i = 0; i < evenly.size(); ++i) {
        evenly[i].time = std::chrono::milliseconds(static_cast<long long>(i));
    }
    return evenly;
}

}  // namespace quellar::testing
