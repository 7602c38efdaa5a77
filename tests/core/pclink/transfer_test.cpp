// The one PC-Link transfer on a timing thread: what reaches the port, what the waiting side sees,
// and the choices its callers make.
#include "core/pclink/transfer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "link_rig.h"

namespace quellar::pclink {
namespace {

using link_rig::kData;
using link_rig::LinkRig;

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
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(held, [this] { return m_open; });
        m_registers.write(address, value);
    }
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
    const auto wait = [&](std::chrono::milliseconds interval) {
        EXPECT_EQ(interval, kProgressInterval);
        if (waits++ == 0) {
            port.waitForWriter();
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
    EXPECT_GE(waits, 1);
    EXPECT_FALSE(lockFreeWhileWriting);
    EXPECT_FALSE(flagDownWhileWriting);
    EXPECT_FALSE(writing);
    EXPECT_TRUE(portLock.try_lock());
    portLock.unlock();
}

TEST(Transfer, WithoutAnAddressNothingIsWrittenNoByteIsSeenAndTheFlagComesDown) {
    LinkRig rig;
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

}  // namespace
}  // namespace quellar::pclink
