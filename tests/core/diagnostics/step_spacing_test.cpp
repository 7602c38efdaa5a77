#include "core/diagnostics/step_spacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/tick_grid.h"
#include "core/port/simulated_port.h"
#include "core/trace/decoder.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"

namespace quellar::diagnostics {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr GeneratorAddresses kAddresses{0x378, 0x37A};
constexpr milliseconds kInterval{1};

// A port whose control-register read takes as long as it is told, as a busy machine can make
// the read-modify-write of the spindle line take: the step writes after it come late.
class SlowControlPort final : public port::Port {
  public:
    explicit SlowControlPort(timing::FakeClock& clock) : m_clock(clock) {}

    std::uint8_t read(std::uint32_t address) override {
        if (address == kAddresses.control) {
            m_clock.advance(delay);
        }
        return m_inner.read(address);
    }
    void write(std::uint32_t address, std::uint8_t value) override {
        m_inner.write(address, value);
    }

    nanoseconds delay{};

  private:
    timing::FakeClock& m_clock;
    port::SimulatedPort m_inner;
};

struct DelayCase {
    microseconds delay;  // inside every third tick
    bool refusesSome;    // whether the delay brings a step too close to the next one
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.delay.count() << " us delay";
}

class StepSpacingTest : public testing::TestWithParam<DelayCase> {};

// The grid's deadlines are served on time; every third tick is held up inside, before its step.
TEST_P(StepSpacingTest, NoTwoStepsOfAnAxisCloserThanHalfAnInterval) {
    const DelayCase& c = GetParam();
    timing::FakeClock clock;
    auto slow = std::make_unique<SlowControlPort>(clock);
    SlowControlPort& port = *slow;
    trace::RecordingPort recorder(std::move(slow), clock);
    recorder.setRecording(true);
    const board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    JogFlags jog;
    jog.set(JogFlag::X);
    TickCounts counts(kInterval);
    StepSpacing spacing(kInterval);

    for (int k = 1; k <= 60; ++k) {
        const nanoseconds deadline = k * kInterval;
        clock.advance(std::max(deadline - clock.now(), nanoseconds::zero()));
        port.delay = k % 3 == 1 ? nanoseconds(c.delay) : nanoseconds::zero();
        if (counts.take(1, clock.now()) == 1) {
            pulseTick(recorder, pins, kAddresses, false, jog, {clock, spacing});
        }
    }

    const auto steps = trace::decodeTrace(recorder.trace(), kAddresses.data, pins).steps;
    ASSERT_GE(steps.size(), 20u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].time - steps[i - 1].time, kInterval / 2) << i;
    }
    EXPECT_EQ(spacing.refused() > 0, c.refusesSome);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, StepSpacingTest,
    testing::Values(DelayCase{microseconds(0), false}, DelayCase{microseconds(300), false},
                    DelayCase{microseconds(500), false}, DelayCase{microseconds(501), true},
                    DelayCase{microseconds(900), true}, DelayCase{microseconds(1500), true},
                    DelayCase{microseconds(3200), true}));

TEST(StepSpacing, EachAxisKeepsItsOwnDistance) {
    StepSpacing spacing(milliseconds(2));
    EXPECT_TRUE(spacing.allows(board::Axis::X, {}));
    spacing.stepped(board::Axis::X, milliseconds(10));
    EXPECT_FALSE(spacing.allows(board::Axis::X, microseconds(10999)));
    EXPECT_TRUE(spacing.allows(board::Axis::X, milliseconds(11)));
    EXPECT_TRUE(spacing.allows(board::Axis::Y, microseconds(10001)));
}

}  // namespace
}  // namespace quellar::diagnostics
