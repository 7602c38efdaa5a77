// A port access that does not return, seen from another thread.
#include "core/port/stall_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/port/simulated_port.h"
#include "stepped_clock.h"

namespace quellar::port {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A port whose accesses take `accessTime` on the clock, and which runs `during` inside each,
// while the access is out.
class TimedPort final : public Port {
  public:
    TimedPort(timing::SteppedClock& clock, nanoseconds accessTime)
        : m_clock(clock), m_accessTime(accessTime) {}

    std::uint8_t read(std::uint32_t address) override {
        access();
        return m_registers.read(address);
    }
    void write(std::uint32_t address, std::uint8_t value) override {
        access();
        m_registers.write(address, value);
    }

    std::function<void()> during;

  private:
    void access() {
        m_clock.step(m_accessTime);
        if (during) {
            during();
        }
    }

    timing::SteppedClock& m_clock;
    nanoseconds m_accessTime;
    SimulatedPort m_registers;
};

TEST(StallWatch, PublishesHowLongTheAccessUnderWayHasBeenOutAndNothingBetween) {
    timing::SteppedClock clock;
    StallWatch watch(clock);
    auto timed = std::make_unique<TimedPort>(clock, milliseconds(3));
    TimedPort& inner = *timed;
    StallWatchedPort port(std::move(timed), watch);
    std::vector<std::optional<nanoseconds>> seen;
    inner.during = [&] { seen.push_back(watch.outstanding()); };

    EXPECT_FALSE(watch.outstanding());
    port.write(0x378, 0x55);
    EXPECT_FALSE(watch.outstanding());
    EXPECT_EQ(port.read(0x378), 0x55);
    EXPECT_FALSE(watch.outstanding());
    EXPECT_EQ(seen, (std::vector<std::optional<nanoseconds>>{milliseconds(3), milliseconds(3)}));
}

struct LookoutCase {
    const char* name;
    std::optional<nanoseconds> out;  // none: no access under way
    bool told;
};

void PrintTo(const LookoutCase& c, std::ostream* out) {
    *out << c.name;
}

class StallLookoutTest : public ::testing::TestWithParam<LookoutCase> {};

// The board takes a pause of more than its gap between two bits for the end of the message.
TEST_P(StallLookoutTest, TellsOnceAnAccessOutForLongerThanTheBoardsMessageGap) {
    timing::SteppedClock clock;
    StallWatch watch(clock);
    if (GetParam().out) {
        watch.begin();
        clock.step(*GetParam().out);
    }
    StallLookout lookout(&watch);
    EXPECT_EQ(lookout.look(), GetParam().told ? GetParam().out : std::nullopt);
    if (GetParam().told) {
        // Once only, however long the access stays out.
        clock.step(milliseconds(5));
        EXPECT_FALSE(lookout.look());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accesses, StallLookoutTest,
    ::testing::Values(LookoutCase{"NoneUnderWay", std::nullopt, false},
                      LookoutCase{"AsLongAsTheGap", milliseconds(10), false},
                      LookoutCase{"JustOverTheGap", milliseconds(10) + nanoseconds(1), true},
                      LookoutCase{"HeldUpForSeconds", std::chrono::seconds(16), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StallLookout, WithoutAWatchNeverTells) {
    StallLookout lookout(nullptr);
    EXPECT_FALSE(lookout.look());
}

// The watchdog's only thread is the one held up: a thread of the watcher's own tells, once, while
// the write is still out.
TEST(StallWatcher, TellsOnItsOwnThreadWhileTheWriteIsHeldUp) {
    timing::SteppedClock clock;
    StallWatch watch(clock);
    auto timed = std::make_unique<TimedPort>(clock, milliseconds(11));
    TimedPort& inner = *timed;
    StallWatchedPort port(std::move(timed), watch);
    std::promise<nanoseconds> told;
    std::future<nanoseconds> notice = told.get_future();
    int calls = 0;
    bool toldInTime = false;
    inner.during = [&] {
        toldInTime = notice.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    {
        const StallWatcher watcher(watch, [&](nanoseconds out) {
            if (++calls == 1) {
                told.set_value(out);
            }
        });
        port.write(0x378, 0x01);
        std::this_thread::sleep_for(StallWatcher::kInterval * 4);
    }
    EXPECT_TRUE(toldInTime);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(notice.wait_for(nanoseconds(0)), std::future_status::ready);
    EXPECT_EQ(notice.get(), milliseconds(11));
}

}  // namespace
}  // namespace quellar::port
