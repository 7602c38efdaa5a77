/*
 * Keeps port failures in report order until they are taken. The set is never emptied, so a kind
 * already handed out stays refused for the object's life.
 */
#include "core/port/port_faults.h"

#include <utility>

namespace quellar::port {

bool PortFaults::report(PortFault fault, std::string message) {
    if (!m_reported.insert(fault).second) {
        return false;
    }
    m_pending.push_back({fault, std::move(message)});
    return true;
}

std::optional<PortFailure> PortFaults::take() {
    if (m_pending.empty()) {
        return std::nullopt;
    }
    PortFailure failure = std::move(m_pending.front());
    m_pending.pop_front();
    return failure;
}

}  // namespace quellar::port
