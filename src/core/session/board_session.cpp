/*
 * Carries out queued requests one by one on a worker thread and reports progress and results as
 * events. post and carryOut fill the queue, work empties it, and execute picks the handling for
 * each kind of request. Messages and switch-offs go through transfer, which sends on a timing
 * thread; the other kinds use the port directly on the worker. m_portLock guards the port and its
 * recorder against generator ticks, while the queue, the event receiver and the watchdog each have
 * a lock of their own.
 */
#include "core/session/board_session.h"

#include <utility>

#include "core/board/messages.h"
#include "core/pclink/transfer.h"
#include "core/trace/message_marks.h"
#include "core/trace/recording_port.h"

namespace quellar::session {

namespace {

// Joins several lambdas into one callable, so that std::visit picks the one that fits the
// request's type. A request type that no lambda accepts stops the build.
template <class... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
template <class... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;

}  // namespace

// Decides what m_transfers counts, and so what makes generator ticks stand back. Register writes,
// reads, idling and trace marks are not counted; they only share m_portLock with the ticks.
bool isTransfer(const Request& request) {
    return std::holds_alternative<SendMessage>(request) ||
           std::holds_alternative<SwitchOff>(request);
}

// Writes pass through m_written, then m_lines, then the caller's port, so these members must be
// declared in the order m_setup, m_lines, m_written. The worker starts in the body, when every
// member it uses has been built.
BoardSession::BoardSession(SessionSetup setup)
    : m_setup(std::move(setup)),
      m_lines(m_setup.port, m_setup.clock),
      m_written(m_lines, [this] { tell(AddressWritten{}); }) {
    const auto work = [this] { this->work(); };
    m_worker = m_setup.startThread ? m_setup.startThread(work) : std::thread(work);
}

BoardSession::~BoardSession() {
    {
        // Set under the queue's lock, so that the worker cannot test the flag, miss the
        // notification and then sleep for good.
        const std::lock_guard held(m_queueLock);
        m_ending = true;
    }
    m_queueChanged.notify_all();
    // The worker empties the queue before it ends. The event receiver is dropped only afterwards,
    // so it still hears of the last requests.
    m_worker.join();
    {
        const std::lock_guard held(m_eventLock);
        m_events = {};
    }
    // The keeper's thread may still tell a death; it ends before the rest goes.
    const std::lock_guard held(m_watchLock);
    m_keeper.reset();
}

// The early events are handed over with the lock held, so that a newer event cannot overtake them.
// An empty receiver leaves them stored for the next one.
void BoardSession::setEvents(Events events) {
    const std::lock_guard held(m_eventLock);
    m_events = std::move(events);
    if (m_events) {
        for (const Event& early : std::exchange(m_early, {})) {
            m_events(early);
        }
    }
}

void BoardSession::tell(const Event& event) {
    // The receiver runs with this lock held, which is why setEvents can promise that the old one
    // is called no more. A receiver must therefore not call setEvents itself, and a slow one holds
    // up the thread that tells the event.
    const std::lock_guard held(m_eventLock);
    if (m_events) {
        // AddressWritten comes from inside a port write, usually with m_portLock held, so the
        // receiver must not wait for the port here.
        m_events(event);
    } else if (!std::holds_alternative<ByteSent>(event)) {
        m_early.push_back(event);
    }
}

RequestId BoardSession::post(Request request) {
    RequestId id = 0;
    {
        // The number, the transfer count and the queue entry change under one lock: numbers follow
        // the queue's order, and a transfer is counted before the worker can finish it and count
        // it off.
        const std::lock_guard held(m_queueLock);
        id = m_nextId++;
        if (isTransfer(request)) {
            ++m_transfers;
        }
        m_queue.push_back({id, std::move(request), nullptr});
    }
    m_queueChanged.notify_all();
    return id;
}

// The queue holds only a pointer to the promise on this stack; it stays valid because get() waits
// until work has set the value. Calling this from an event told on the worker would wait for
// itself.
Outcome BoardSession::carryOut(Request request) {
    std::promise<Outcome> waiter;
    std::future<Outcome> outcome = waiter.get_future();
    {
        const std::lock_guard held(m_queueLock);
        if (isTransfer(request)) {
            ++m_transfers;
        }
        m_queue.push_back({m_nextId++, std::move(request), &waiter});
    }
    m_queueChanged.notify_all();
    return outcome.get();
}

void BoardSession::work() {
    for (;;) {
        Queued next;
        {
            std::unique_lock held(m_queueLock);
            m_queueChanged.wait(held, [this] { return m_ending || !m_queue.empty(); });
            // The wait ends with an empty queue only when the session is ending, so requests still
            // queued at that point are carried out first.
            if (m_queue.empty()) {
                return;
            }
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const bool transfer = isTransfer(next.request);
        Outcome outcome = execute(next.id, next.request);
        // Counted off before RequestDone is told, so that the receiver no longer finds this
        // transfer in transferring().
        if (transfer) {
            --m_transfers;
        }
        // The event gets a copy and goes first; by the time carryOut returns, the receiver has
        // already been told.
        if (next.waiter != nullptr) {
            tell(RequestDone{outcome});
            next.waiter->set_value(std::move(outcome));
        } else {
            tell(RequestDone{std::move(outcome)});
        }
    }
}

Outcome BoardSession::execute(RequestId id, Request& request) {
    Outcome outcome;
    outcome.id = id;
    std::visit(
        Overloaded{
            [&](const SendMessage& message) { sendMessage(id, message, outcome); },
            [&](const SwitchOff& off) { switchOff(id, off, outcome); },
            [&](const IdleLines& idle) {
                const std::lock_guard held(m_portLock);
                makeRecordingRoom(pclink::kWritesPerByte);
                pclink::PcLink link(
                    m_written, m_setup.clock, idle.pins,
                    [address = idle.address] { return std::optional<std::uint32_t>(address); },
                    &m_lines);
                (void)link.idle();
                collectFailures(outcome);
            },
            [&](const WriteRegisters& writes) {
                // Held for the whole list, so that no generator tick writes between two of its
                // registers.
                const std::lock_guard held(m_portLock);
                makeRecordingRoom(writes.writes.size());
                for (const RegisterWrite& write : writes.writes) {
                    m_written.write(write.address, write.value);
                }
                collectFailures(outcome);
            },
            [&](const ReadRegister& read) {
                const std::lock_guard held(m_portLock);
                outcome.value = m_written.read(read.address);
                collectFailures(outcome);
            },
            [&](const MarkTrace& mark) {
                const std::lock_guard held(m_portLock);
                // Without a recorder the request still succeeds and simply leaves no mark.
                if (m_setup.recorder != nullptr) {
                    m_setup.recorder->mark(mark.kind);
                }
            },
        },
        request);
    return outcome;
}

void BoardSession::sendMessage(RequestId id, const SendMessage& message, Outcome& outcome) {
    // Clears out failures left by earlier accesses, so that those collected at the end belong to
    // this message.
    tellEarlierFailures();
    tell(TransferStarted{id});
    const auto send = [&](std::span<const std::uint8_t> bytes, bool progress) {
        return transfer(id, bytes, message.address, message.pins, progress, outcome);
    };
    const pclink::Sent sent = send(message.bytes, true);
    // The off bytes go out without progress: their indexes would start again at 0 and look like
    // bytes of the message itself.
    const std::optional<pclink::OffAgain> offAgain = pclink::offAfterCut(
        sent, [&](std::span<const std::uint8_t> off) { return send(off, false); });
    if (sent.cut) {
        outcome.cuts.push_back({message.kind, *sent.cut, *offAgain});
    }
    // Taken only now, because transfer locks the same mutex itself and would block if it were
    // already held.
    const std::lock_guard held(m_portLock);
    collectFailures(outcome);
}

void BoardSession::switchOff(RequestId id, const SwitchOff& off, Outcome& outcome) {
    tellEarlierFailures();
    tell(TransferStarted{id});
    for (const std::uint32_t address : off.addresses) {
        const auto send = [&](std::span<const std::uint8_t> bytes) {
            return transfer(id, bytes, address, off.pins, false, outcome);
        };
        const pclink::Sent sent = send(board::shutdownCommands());
        const std::optional<pclink::OffAgain> offAgain = pclink::offAfterCut(sent, send);
        if (sent.cut) {
            outcome.cuts.push_back({pclink::MessageKind::Command, *sent.cut, *offAgain});
        }
        // One silent address settles it: if 0x378 answers and 0x278 does not, reached ends as
        // false whatever their order.
        outcome.reached = m_written.answersAt(address) && outcome.reached;
    }
    const std::lock_guard held(m_portLock);
    collectFailures(outcome);
}

pclink::Sent BoardSession::transfer(RequestId id, std::span<const std::uint8_t> bytes,
                                    std::uint32_t address, const board::PinMap& pins, bool progress,
                                    Outcome& outcome) {
    pclink::PcLink sender(
        m_written, m_setup.clock, pins, [address] { return std::optional<std::uint32_t>(address); },
        &m_lines);
    if (trace::RecordingPort* recorder = m_setup.recorder) {
        sender.setMessageMark([recorder](bool sending) { recorder->markMessage(sending); });
    }
    {
        // Recording room is made ahead of the send, for the port writes and for the marks that are
        // recorded with them. The lock is released at the end of this block, since the send is
        // given the same mutex.
        const std::lock_guard held(m_portLock);
        const std::size_t writes = pclink::transferWrites(bytes.size());
        if (m_setup.recorder != nullptr) {
            trace::prepareRecording(*m_setup.recorder, writes);
        }
        makeRecordingRoom(writes + trace::kMarksPerMessage);
    }
    const pclink::TransferWaiting waiting{.afterByte =
                                              [&](std::size_t index) {
                                                  if (progress) {
                                                      tell(ByteSent{id, index});
                                                  }
                                              },
                                          .wait = {},
                                          .watch = m_setup.stallWatch,
                                          .stalled =
                                              [&](std::chrono::nanoseconds) {
                                                  port::PortWaiters waiters =
                                                      m_setup.waiters ? m_setup.waiters()
                                                                      : port::PortWaiters{};
                                                  // The outcome takes a copy before the event takes
                                                  // the original, so the waiters are known both during
                                                  // the hold-up and in the final result.
                                                  outcome.heldUp = waiters;
                                                  tell(TransferHeldUp{id, std::move(waiters)});
                                              }};
    const pclink::SendStatus status =
        pclink::sendOnTimingThread(sender, bytes,
                                   {.realtime = m_setup.realtime,
                                    .portLock = &m_portLock,
                                    .writing = &m_timingThreadSending,
                                    .startThread = m_setup.startThread},
                                   waiting);
    return {status, sender.cut()};
}

std::optional<std::chrono::nanoseconds> BoardSession::writeOutstanding() const {
    return m_setup.stallWatch != nullptr ? m_setup.stallWatch->outstanding() : std::nullopt;
}

void BoardSession::tickAccess(std::size_t writes, const std::function<void(port::Port&)>& access) {
    // Looked at before the lock as well, so that a tick does not wait for a transfer's end.
    if (transferring()) {
        return;
    }
    std::vector<port::PortFailure> failures;
    {
        const std::lock_guard held(m_portLock);
        // Asked again with the lock held, as a transfer may have been queued while this thread
        // waited for it. A tick that needs 4 writes when the recorder has room for 3 is dropped
        // whole, before any access.
        if (transferring() ||
            (m_setup.recorder != nullptr && m_setup.recorder->sinkRoom() < writes)) {
            return;
        }
        access(m_written);
        // Taken under the lock but told after its release, so that a receiver of PortFailed does
        // not hold up the port.
        failures = takeFailures();
    }
    tellFailures(std::move(failures));
}

// The result may own nothing, so the caller has to test it before looking at the port. While it
// does own the lock, requests and ticks wait.
std::unique_lock<std::mutex> BoardSession::tryHoldPort() {
    return std::unique_lock(m_portLock, std::try_to_lock);
}

// Taking a failure removes it from the port, so each is reported once, either in an outcome or as
// an event.
std::vector<port::PortFailure> BoardSession::takeFailures() {
    std::vector<port::PortFailure> failures;
    while (std::optional<port::PortFailure> failure = m_written.takeFailure()) {
        failures.push_back(std::move(*failure));
    }
    return failures;
}

void BoardSession::collectFailures(Outcome& outcome) {
    for (port::PortFailure& failure : takeFailures()) {
        outcome.failures.push_back(std::move(failure));
    }
}

void BoardSession::tellFailures(std::vector<port::PortFailure> failures) {
    for (port::PortFailure& failure : failures) {
        tell(PortFailed{std::move(failure)});
    }
}

// Locks the port itself, so it must be called without m_portLock.
void BoardSession::tellEarlierFailures() {
    std::vector<port::PortFailure> earlier;
    {
        const std::lock_guard held(m_portLock);
        earlier = takeFailures();
    }
    tellFailures(std::move(earlier));
}

void BoardSession::makeRecordingRoom(std::size_t writes) {
    if (m_setup.recorder != nullptr) {
        m_setup.recorder->reserveSink(writes);
    }
}

void BoardSession::startWatchdog(WatchdogKeeper::Start start, watchdog::WatchedPort port) {
    const std::lock_guard held(m_watchLock);
    m_keeper = std::make_unique<WatchdogKeeper>(std::move(start),
                                                [this](const Event& event) { tell(event); });
    // The addresses are copied out before port is moved into m_watched; tellWatchdog then adds
    // those named before the start.
    m_named.insert(port.dataAddresses.begin(), port.dataAddresses.end());
    m_watched = std::move(port);
    tellWatchdog();
}

// Works before the watchdog is started too: the addresses wait in m_named until startWatchdog
// passes them on.
void BoardSession::watchTarget(const std::set<std::uint32_t>& dataAddresses,
                               board::BoardRevision revision) {
    const std::lock_guard held(m_watchLock);
    m_named.insert(dataAddresses.begin(), dataAddresses.end());
    if (m_watched) {
        m_watched->revision = revision;
    }
    tellWatchdog();
}

// Sends the whole target each time, not the change: after 0x378 and then 0x278 were named, the
// keeper gets both.
void BoardSession::tellWatchdog() {
    if (!m_keeper || !m_watched) {
        return;
    }
    // An address once named stays named: a board selected earlier may still be energised.
    m_watched->dataAddresses.assign(m_named.begin(), m_named.end());
    m_keeper->watch(*m_watched);
}

// The keeper itself stays in place until the session is destroyed; without one there is nothing to
// release.
void BoardSession::releaseWatchdog() {
    const std::lock_guard held(m_watchLock);
    if (m_keeper) {
        m_keeper->done();
    }
}

}  // namespace quellar::session
