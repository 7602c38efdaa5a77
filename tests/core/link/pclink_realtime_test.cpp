#include <gtest/gtest.h>

#include <memory>

#include "core/link/decoder.h"
#include "core/link/pclink.h"
#include "core/link/pclink_messages.h"
#include "core/link/recording_port.h"
#include "core/link/simulated_port.h"
#include "core/link/system_clock.h"

namespace quellar::link {
namespace {

using namespace std::chrono_literals;

// On the real clock a busy machine may stretch the phases, never shorten them.
TEST(PcLinkRealTime, NoPhaseOfACoilCommandIsShorterThanOneMillisecond) {
    SystemClock clock;
    RecordingPort port(std::make_unique<SimulatedPort>(), clock);
    port.setRecording(true);
    const PinMap pins = pinMap(BoardRevision::V40);
    PcLink link(port, clock, pins, [] { return std::optional<std::uint32_t>(0x378); });
    ASSERT_EQ(link.send(coilCommand(Axis::Z, Coil::L3)), SendStatus::Sent);

    const std::vector<PortWrite>& trace = port.trace();
    ASSERT_EQ(trace.size(), 72U);
    for (std::size_t i = 1; i < trace.size(); ++i) {
        EXPECT_GE(trace[i].time - trace[i - 1].time, 1ms) << "phase before write " << i;
    }
    // Only the lower bound holds on a loaded machine: a long stall may split the message, so
    // the decoding of the bytes is left to the tests on the fake clock.
    EXPECT_TRUE(decodeTrace(trace, 0x378, pins).violations.empty());
}

}  // namespace
}  // namespace quellar::link
