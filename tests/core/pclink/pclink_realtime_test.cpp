#include <gtest/gtest.h>

#include <memory>

#include "core/board/messages.h"
#include "core/board/protocol.h"
#include "core/pclink/pclink.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "core/trace/decoder.h"
#include "core/trace/recording_port.h"

namespace quellar::pclink {
namespace {

using namespace std::chrono_literals;

// On the real clock a busy machine may stretch the phases, never shorten them.
TEST(PcLinkRealTime, NoPhaseOfACoilCommandIsShorterThanOneMillisecond) {
    timing::SystemClock clock;
    trace::RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    port.setRecording(true);
    const board::PinMap pins = pinMap(board::BoardRevision::V40);
    PcLink link(port, clock, pins, [] { return std::optional<std::uint32_t>(0x378); });
    ASSERT_EQ(link.send(coilCommand(board::Axis::Z, board::Coil::L3)), SendStatus::Sent);

    // Nothing is known of the lines: they are idled and held first, then the 72 writes.
    const std::vector<port::PortWrite>& trace = port.trace();
    ASSERT_EQ(trace.size(), 73U);
    EXPECT_GE(trace[1].time - trace[0].time, board::kIdleHold);
    for (std::size_t i = 2; i < trace.size(); ++i) {
        EXPECT_GE(trace[i].time - trace[i - 1].time, 1ms) << "phase before write " << i;
    }
    // Only the lower bound holds on a loaded machine: a long stall may split the message, so
    // the decoding of the bytes is left to the tests on the fake clock.
    EXPECT_TRUE(trace::decodeTrace(trace, 0x378, pins).violations.empty());
}

}  // namespace
}  // namespace quellar::pclink
