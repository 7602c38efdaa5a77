#pragma once

// A port access that does not return, seen from another thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/port/port.h"
#include "core/timing/clock.h"

namespace quellar::port {

// The start of the port access under way, published for a thread that does not access the port.
// A ppdev write waits in the kernel, beyond any signal, while another program waits there to
// claim the same port (docs/parallel-port.md); the thread that made it cannot tell anybody, so
// another one looks at how long it has been out.
class StallWatch {
  public:
    // Times the accesses on `clock`, the link's, which may be read from any thread.
    explicit StallWatch(timing::Clock& clock) : m_clock(clock) {}

    // How long the access under way has been out; none between accesses.
    std::optional<std::chrono::nanoseconds> outstanding() const;

    // Around every access, on the thread that makes it.
    void begin() { m_since = m_clock.now().count(); }
    void end() { m_since = kNone; }

  private:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();

    timing::Clock& m_clock;
    std::atomic<std::int64_t> m_since{kNone};
};

// Passes every access on to the port below, with its time out published on `watch`.
class StallWatchedPort final : public Port {
  public:
    StallWatchedPort(std::unique_ptr<Port> inner, StallWatch& watch)
        : m_inner(std::move(inner)), m_watch(watch) {}

    std::uint8_t read(std::uint32_t address) override;
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<PortFailure> takeFailure() override { return m_inner->takeFailure(); }
    bool answersAt(std::uint32_t address) const override { return m_inner->answersAt(address); }

  private:
    std::unique_ptr<Port> m_inner;
    StallWatch& m_watch;
};

// Looks at a watch now and then and tells the first time an access has been out for longer than
// the board's message gap (board::kByteGap): by then the board has taken the pause for the end of
// the message, so the message did not reach it whole.
class StallLookout {
  public:
    // No watch: never a stall.
    explicit StallLookout(const StallWatch* watch) : m_watch(watch) {}

    // How long the access under way has been out, the first time that is longer than the gap;
    // none before and ever after.
    std::optional<std::chrono::nanoseconds> look();

  private:
    const StallWatch* m_watch;
    bool m_told = false;
};

// A thread of its own that keeps a lookout on `watch` and calls `stalled` once, on that thread:
// for a process whose only other thread is the one held up (the watchdog). No signal reaches the
// thread. Ends with the object.
class StallWatcher {
  public:
    StallWatcher(const StallWatch& watch, std::function<void(std::chrono::nanoseconds)> stalled);
    ~StallWatcher();
    StallWatcher(const StallWatcher&) = delete;
    StallWatcher& operator=(const StallWatcher&) = delete;

    // How often it looks.
    static constexpr std::chrono::milliseconds kInterval{5};

  private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_thread;
};

}  // namespace quellar::port
