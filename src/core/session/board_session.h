// The one owner of the board's port stack: every access of the port, in order, on a worker.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "core/pclink/line_history.h"
#include "core/pclink/pclink.h"
#include "core/port/port_waiters.h"
#include "core/port/stall_watch.h"
#include "core/port/written_addresses.h"
#include "core/session/requests.h"
#include "core/session/watchdog_keeper.h"
#include "core/timing/clock.h"
#include "core/timing/timing_priority.h"

namespace quellar::trace {
class RecordingPort;
}  // namespace quellar::trace

namespace quellar::session {

// The port the session drives and what it times it on. The stack below is the caller's
// (tests) or the session's own (openSession).
struct SessionSetup {
    port::Port& port;
    timing::Clock& clock;
    // The recorder that `port` is, or null.
    trace::RecordingPort* recorder = nullptr;
    // Who may grant the timing threads real-time priority; null: the system alone.
    timing::RealtimeBroker* realtime = nullptr;
    // The accesses of `port`, watched for a write that does not return; null: not watched.
    const port::StallWatch* stallWatch = nullptr;
    // Who waits to claim the port when a write does not return.
    std::function<port::PortWaiters()> waiters = {};
    // Starts the session's worker and timing threads (the tool blocks its signals on them);
    // none starts plain threads.
    std::function<std::thread(std::function<void()>)> startThread = {};
};

// Carries out the requests of the window or the tool in the order they came, one at a time, on
// a worker of its own, and tells what happened as events on its threads. The caller's thread
// never waits for the port unless it asks to (carryOut): a write that another program holds up
// in the kernel holds up the worker only. The generator's ticks, which must keep their own
// timing, come in through tickAccess and are skipped while a transfer is asked for or runs.
// The watchdog, once started, is told the whole of what it must switch off whenever the caller
// names more (watchTarget, on each AddressWritten event and each change of the target).
class BoardSession {
  public:
    using Events = std::function<void(const Event&)>;

    explicit BoardSession(SessionSetup setup);
    // Carries out what was asked before, then ends.
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // Where the events go, from now on; the ones that came before are handed over first. When
    // this returns, the previous receiver is called no more.
    void setEvents(Events events);

    // Queued; carried out after everything asked before.
    RequestId post(Request request);
    // The same, waited for on the calling thread: for the tool, and for a process that is
    // ending without an event loop.
    Outcome carryOut(Request request);

    // A transfer is asked for or under way.
    bool transferring() const { return m_transfers > 0; }
    // How long the port write under way has been out, where the port is watched.
    std::optional<std::chrono::nanoseconds> writeOutstanding() const;

    // A generator tick's access, on the generator's thread: `access` gets the port, unless a
    // transfer is asked for or runs, or the recording has no room for `writes` more.
    void tickAccess(std::size_t writes, const std::function<void(port::Port&)>& access);
    // The port and its recorder held for a quick look, if nobody holds them now.
    std::unique_lock<std::mutex> tryHoldPort();

    // Every address a write reached this run.
    std::set<std::uint32_t> writtenAddresses() const { return m_written.addresses(); }
    bool answersAt(std::uint32_t address) const { return m_written.answersAt(address); }

    // Starts the watchdog and tells it `port`; its deaths and a failed start come as events.
    void startWatchdog(WatchdogKeeper::Start start, watchdog::WatchedPort port);
    // What the watchdog must switch off besides: data addresses selected or written (merged
    // with every one named before), the board revision.
    void watchTarget(const std::set<std::uint32_t>& dataAddresses, board::BoardRevision revision);
    // The orderly end: the watchdog ends without writing.
    void releaseWatchdog();
    WatchdogKeeper* watchdog() { return m_keeper.get(); }

  private:
    struct Queued {
        RequestId id = 0;
        Request request;
        std::promise<Outcome>* waiter = nullptr;
    };

    void work();
    Outcome execute(RequestId id, Request& request);
    void sendMessage(RequestId id, const SendMessage& message, Outcome& outcome);
    pclink::Sent transfer(RequestId id, std::span<const std::uint8_t> bytes, std::uint32_t address,
                          const board::PinMap& pins, bool progress, Outcome& outcome);
    void switchOff(RequestId id, const SwitchOff& off, Outcome& outcome);
    // The port's new failures, into the outcome; with the port held.
    void collectFailures(Outcome& outcome);
    // The port's new failures; with the port held.
    std::vector<port::PortFailure> takeFailures();
    // Failures outside any request, as events.
    void tellFailures(std::vector<port::PortFailure> failures);
    // Failures of earlier accesses: told apart from the request's.
    void tellEarlierFailures();
    void makeRecordingRoom(std::size_t writes);
    void tell(const Event& event);
    // With m_watchLock held.
    void tellWatchdog();

    SessionSetup m_setup;
    pclink::LineHistory m_lines;
    port::WrittenAddresses m_written;
    std::mutex m_portLock;
    std::atomic<bool> m_timingThreadSending = false;

    std::mutex m_eventLock;
    Events m_events;
    std::vector<Event> m_early;

    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::deque<Queued> m_queue;
    RequestId m_nextId = 1;
    bool m_ending = false;
    std::atomic<int> m_transfers = 0;

    std::mutex m_watchLock;
    std::unique_ptr<WatchdogKeeper> m_keeper;
    std::optional<watchdog::WatchedPort> m_watched;
    std::set<std::uint32_t> m_named;

    std::thread m_worker;
};

}  // namespace quellar::session
