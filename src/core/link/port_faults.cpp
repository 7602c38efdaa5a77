/*
 * Queues messages to be taken oldest first. Taking one leaves its fault in the reported set, so
 * the same fault reported again is refused and queues nothing.
 */
#include "link/port_faults.h"

#include <utility>

namespace quellar::link {

bool PortFaults::report(PortFault fault, std::string message) {
    if (!reported_.insert(fault).second) {
        return false;
    }
    pending_.push_back(std::move(message));
    return true;
}

std::optional<std::string> PortFaults::take() {
    if (pending_.empty()) {
        return std::nullopt;
    }
    std::string message = std::move(pending_.front());
    pending_.pop_front();
    return message;
}

}  // namespace quellar::link
