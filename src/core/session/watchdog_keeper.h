// The watchdog process kept running beside the program: told, watched, replaced when it dies.
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/session/requests.h"
#include "core/watchdog/watchdog.h"
#include "core/watchdog/watchdog_process.h"

namespace quellar::session {

// Starts the watchdog (core/watchdog) and keeps it told the whole of what it must switch off,
// in every message, so a message it has not read yet is made good by the next. The pipe never
// blocks the caller: a message that finds it full waits on the keeper's thread until there is
// room, and later changes replace it. A watchdog that dies is seen at once on its process
// descriptor (or within a tenth of a second where the kernel has none), reaped, and a new one
// is started at once and told everything; each death is told as an event with the count so far.
// A stopped watchdog is not waited for.
class WatchdogKeeper {
  public:
    using Start = std::function<watchdog::WatchdogProcess()>;
    using Tell = std::function<void(const Event&)>;

    // Starts the first watchdog; one that cannot be started is told at once.
    WatchdogKeeper(Start starter, Tell tell);
    ~WatchdogKeeper();
    WatchdogKeeper(const WatchdogKeeper&) = delete;
    WatchdogKeeper& operator=(const WatchdogKeeper&) = delete;

    // What the watchdog must switch off, the language it tells its failures in with it.
    void watch(const watchdog::WatchedPort& port);
    // The orderly end: the watchdog ends without writing, and is not replaced any more.
    void done();
    bool running() const;
    pid_t pid() const;

  private:
    void keep();
    // With the lock held.
    void startWatchdog();
    void sendPending();
    void reap();

    Start m_start;
    Tell m_tell;
    mutable std::mutex m_lock;
    watchdog::WatchdogProcess m_process;
    int m_processDescriptor = -1;
    std::string m_unsent;
    std::optional<watchdog::WatchedPort> m_told;
    unsigned m_deaths = 0;
    bool m_done = false;
    bool m_ending = false;
    // Wakes the keeper's thread: a message to send, the end.
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

}  // namespace quellar::session
