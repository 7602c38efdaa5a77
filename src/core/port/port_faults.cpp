#include "core/port/port_faults.h"

#include <utility>

namespace quellar::port {

bool PortFaults::report(PortFault fault, std::string message) {
    if (!m_reported.insert(fault).second) {
        return false;
    }
    m_pending.push_back(std::move(message));
    return true;
}

std::optional<std::string> PortFaults::take() {
    if (m_pending.empty()) {
        return std::nullopt;
    }
    std::string message = std::move(m_pending.front());
    m_pending.pop_front();
    return message;
}

}  // namespace quellar::port
