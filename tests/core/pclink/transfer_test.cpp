// The one PC-Link transfer on a timing thread: what reaches the port, what the waiting side sees,
// and the choices its callers make.
#include "core/pclink/transfer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link_rig.h"
#include "stepped_clock.h"

namespace quellar::pclink {
namespace {

using link_rig::kData;
using link_rig::LinkRig;

// The expected indices 0, 1, 2 in the tests below follow from these three values; another length
// changes those lists as well.
constexpr std::array<std::uint8_t, 3> kBytes{0x55, 0x00, 0xA3};

// The values the port got, without their times.
std::vector<std::uint8_t> valuesOf(const std::vector<port::PortWrite>& trace) {
    std::vector<std::uint8_t> values;
    for (const port::PortWrite& write : trace) {
        values.push_back(write.value);
    }
    return values;
}

// The same bytes sent on the calling thread, by the sender alone.
std::vector<std::uint8_t> sentDirectly() {
    LinkRig rig({}, {}, link_rig::Lines::Unknown);
    EXPECT_EQ(rig.link.send(kBytes), SendStatus::Sent);
    return valuesOf(rig.trace());
}

TEST(Transfer, ThePortGetsWhatTheSenderWritesAndTheWaiterEveryByteInOrder) {
    LinkRig rig({}, {}, link_rig::Lines::Unknown);
    std::vector<std::size_t> seen;
    // The empty plan leaves out the lock, the flag and the thread starter, so this also covers a
    // caller who sets none of them.
    EXPECT_EQ(sendOnTimingThread(rig.link, kBytes, {},
                                 {.afterByte = [&](std::size_t index) { seen.push_back(index); }}),
              SendStatus::Sent);
    EXPECT_EQ(valuesOf(rig.trace()), sentDirectly());
    // The rig's lines are unknown to the sender, so it idles them first: the most it writes.
    EXPECT_EQ(rig.trace().size(), transferWrites(kBytes.size()));
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
}

// A port whose first write waits until the test lets it go, so that the test can look at the
// transfer while the timing thread is inside it.
class GatedPort final : public port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        std::unique_lock held(m_mutex);
        // The order matters: the write first reports that it has begun, then sleeps until m_open.
        // The wait gives m_mutex back while it sleeps, which lets waitForWriter and open take it.
        // Once open, the gate stays open, so the writes after the first pass straight through.
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(held, [this] { return m_open; });
        m_registers.write(address, value);
    }
    // Returns at once if the writer is already inside, because m_entered is kept rather than just
    // signalled.
    void waitForWriter() {
        std::unique_lock held(m_mutex);
        m_changed.wait(held, [this] { return m_entered; });
    }
    void open() {
        const std::lock_guard held(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
    port::SimulatedPort m_registers;
};

TEST(Transfer, TheTimingThreadHoldsThePortLockAndTheWritingFlagUntilItsLastWrite) {
    timing::FakeClock clock;
    GatedPort port;
    PcLink sender(port, clock, board::pinMap(board::BoardRevision::V40),
                  [] { return std::optional<std::uint32_t>(kData); });
    std::mutex portLock;
    std::atomic<bool> writing = false;
    int started = 0;
    int waits = 0;
    bool lockFreeWhileWriting = false;
    bool flagDownWhileWriting = false;
    const TransferPlan plan{
        .portLock = &portLock, .writing = &writing, .startThread = [&](std::function<void()> work) {
            ++started;
            return std::thread(std::move(work));
        }};
    // Stands in for the pause between two looks at the progress. Its first call meets the timing
    // thread inside a write, looks at the lock and the flag, and then opens the gate. Without that
    // last step the write would not return and the transfer could not end.
    const auto wait = [&](std::chrono::milliseconds interval) {
        EXPECT_EQ(interval, kProgressInterval);
        if (waits++ == 0) {
            port.waitForWriter();
            // Tried from the waiting thread, since the thread that owns a std::mutex may not try
            // it again. Should the try succeed, the lock is given back at once, and the kept
            // result fails the test after the transfer.
            lockFreeWhileWriting = portLock.try_lock();
            if (lockFreeWhileWriting) {
                portLock.unlock();
            }
            flagDownWhileWriting = !writing;
            port.open();
        }
    };
    EXPECT_EQ(sendOnTimingThread(sender, kBytes, plan, {.wait = wait}), SendStatus::Sent);
    EXPECT_EQ(started, 1);
    // How many more waits follow depends on how the threads are scheduled, so just the first is
    // certain.
    EXPECT_GE(waits, 1);
    EXPECT_FALSE(lockFreeWhileWriting);
    EXPECT_FALSE(flagDownWhileWriting);
    // Both are looked at again after the return: the flag is down and the lock can be taken, so a
    // caller may use the port straight away.
    EXPECT_FALSE(writing);
    EXPECT_TRUE(portLock.try_lock());
    portLock.unlock();
}

TEST(Transfer, WithoutAnAddressNothingIsWrittenNoByteIsSeenAndTheFlagComesDown) {
    LinkRig rig;
    // Empties the optional address the rig gives its sender, so the send ends with NoPortAddress
    // before any write. The flag has to come down on this path too, not just after a full
    // transfer.
    rig.address.reset();
    std::atomic<bool> writing = false;
    int seen = 0;
    EXPECT_EQ(sendOnTimingThread(rig.link, kBytes, {.writing = &writing},
                                 {.afterByte = [&](std::size_t) { ++seen; }}),
              SendStatus::NoPortAddress);
    EXPECT_TRUE(rig.trace().empty());
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(writing);
}

// A port whose write number `held` (from 1; 0: none) is held up in the kernel: its clock runs on
// past the board's message gap, and the write returns only once the waiting side has told it.
class HeldUpPort final : public port::Port {
  public:
    HeldUpPort(timing::SteppedClock& clock, std::size_t held, std::future<void> told)
        : m_clock(clock), m_held(held), m_told(std::move(told)) {}

    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        // The count is raised before it is compared, so the first write is number 1 and a held
        // value of 0 matches none.
        if (++m_writes == m_held) {
            // The clock has to move before the wait below: the watch sees the write as overdue by
            // this clock, and what it then tells is what ends the wait.
            m_clock.step(std::chrono::milliseconds(15));
            // The ten seconds are real time and a bound for failure: if nobody is told, the write
            // still returns, toldWhileOut stays false and the test fails instead of hanging.
            toldWhileOut = m_told.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }
        m_registers.write(address, value);
    }

    // Set on the timing thread and read by the test after the transfer has returned.
    bool toldWhileOut = false;

  private:
    timing::SteppedClock& m_clock;
    std::size_t m_held;
    std::size_t m_writes = 0;
    std::future<void> m_told;
    port::SimulatedPort m_registers;
};

class HeldUpWrite : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HeldUpWrite, IsToldOnceOnTheWaitingThreadWhileItIsOutAndTheTransferGoesOn) {
    const std::size_t held = GetParam();
    // Two clocks keep the two matters apart: the sender runs on linkClock, while the held write
    // steps watchClock, by which the watch measures.
    timing::FakeClock linkClock;
    timing::SteppedClock watchClock;
    port::StallWatch watch(watchClock);
    std::promise<void> told;
    auto inner = std::make_unique<HeldUpPort>(watchClock, held, told.get_future());
    // Taken before the port is moved into its wrapper. The object itself stays where it is, so the
    // reference holds as long as the wrapper lives.
    HeldUpPort& heldUp = *inner;
    port::StallWatchedPort port(std::move(inner), watch);
    PcLink sender(port, linkClock, board::pinMap(board::BoardRevision::V40),
                  [] { return std::optional<std::uint32_t>(kData); });
    std::vector<std::chrono::nanoseconds> stalls;
    bool onTheWaitingThread = true;
    std::vector<std::size_t> seen;
    const TransferWaiting waiting{
        .afterByte = [&](std::size_t index) { seen.push_back(index); },
        .watch = &watch,
        .stalled =
            [&, caller = std::this_thread::get_id()](std::chrono::nanoseconds outstanding) {
                // Joined with the earlier result, so one call on another thread leaves it false
                // for good. The caller's id is captured where the lambda is made, on the test's
                // own thread.
                onTheWaitingThread = onTheWaitingThread && std::this_thread::get_id() == caller;
                stalls.push_back(outstanding);
                // Lets the held write return. A promise takes one value, so a second call here
                // would throw.
                told.set_value();
            }};

    EXPECT_EQ(sendOnTimingThread(sender, kBytes, {}, waiting), SendStatus::Sent);

    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
    // With no write held up, nothing steps the watch's clock and no stall may be told; the checks
    // further down apply to a held write.
    if (held == 0) {
        EXPECT_TRUE(stalls.empty());
        return;
    }
    // One entry, as long as the single step of 15 ms: the stall is told once, however often the
    // waiting side looks while the write is out.
    EXPECT_EQ(stalls, (std::vector<std::chrono::nanoseconds>{std::chrono::milliseconds(15)}));
    EXPECT_TRUE(onTheWaitingThread);
    EXPECT_TRUE(heldUp.toldWhileOut);
}

// The names become None, TheIdleWrite, Write30 and Write73, so a failing run shows which write was
// held.
INSTANTIATE_TEST_SUITE_P(Writes, HeldUpWrite, ::testing::Values(0, 1, 30, 73),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return info.param == 0   ? std::string("None")
                                    : info.param == 1 ? std::string("TheIdleWrite")
                                                      : "Write" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace quellar::pclink
