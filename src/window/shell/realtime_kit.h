#pragma once

#include "core/timing/timing_priority.h"

namespace quellar::window::shell {

// RealtimeKit on the system bus: the way a desktop program gets real-time priority for a thread
// without root. Without the bus or the service every request is refused, quickly.
class RealtimeKit final : public timing::RealtimeBroker {
  public:
    bool makeThreadRealtime(std::uint64_t threadId, int priority) override;
};

}  // namespace quellar::window::shell
