#pragma once

// The watchdog's watch on its off commands, held up in the kernel by another program's claim.

#include <memory>
#include <optional>

#include "core/port/port.h"
#include "core/port/stall_watch.h"
#include "core/timing/clock.h"
#include "core/watchdog/watchdog.h"

namespace quellar::watchdog {

// The watchdog's one thread is the one a held-up write stops, so a thread of this object's own
// looks on and writes on the error output, prefixed "Quellar őrfolyamat: ", who waits to claim
// the port and that the board has not got the off whole. Only a ppdev port is watched: its claim
// is what holds writes up.
class OffWatch {
  public:
    // `clock` is the link's.
    OffWatch(timing::Clock& clock, const WatchedPort& port);

    // `port` with its accesses watched, where it is a ppdev port.
    std::unique_ptr<port::Port> watched(std::unique_ptr<port::Port> port);

  private:
    port::StallWatch m_watch;
    std::optional<port::StallWatcher> m_watcher;
};

}  // namespace quellar::watchdog
