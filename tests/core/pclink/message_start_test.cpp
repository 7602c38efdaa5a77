// Where a PC-Link message starts: from idle lines, whatever the lines were left at and however
// recently they changed, and at once where they are idle and quiet already.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/board/messages.h"
#include "core/board/protocol.h"
#include "link_rig.h"

namespace quellar::pclink {
namespace {

using namespace std::chrono_literals;
using link_rig::kData;
using link_rig::LinkRig;

// PCB V4.x: LinkData is bit 5, LinkClock bit 7; bits 6 and 2 are XStep and XDir.
constexpr std::uint8_t kLinkLines = 0xA0;

struct StartCase {
    std::string name;
    link_rig::Lines known;
    // What the lines were left at before the message, written through the link's history.
    std::function<void(LinkRig&)> before;
    bool idled;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.name;
}

class MessageStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MessageStart, FromIdleLinesHeldLongerThanTheBoardsPauseUnlessIdleAndQuiet) {
    const StartCase& c = GetParam();
    LinkRig rig(board::BoardRevision::V40, {}, c.known);
    c.before(rig);
    const std::uint8_t left = rig.port.read(kData);
    const std::size_t before = rig.trace().size();
    const auto command = board::coilCommand(board::Axis::Z, board::Coil::L1);
    ASSERT_EQ(rig.link.send(command), SendStatus::Sent);

    const std::vector<port::PortWrite> message(rig.trace().begin() + static_cast<long>(before),
                                               rig.trace().end());
    ASSERT_EQ(message.size(), command.size() * kWritesPerByte + (c.idled ? 1 : 0));
    std::size_t first = 0;
    if (c.idled) {
        // Clock and data low in one write, every other line as it was.
        EXPECT_EQ(message[0].value, left & ~kLinkLines);
        EXPECT_GE(message[1].time - message[0].time, board::kIdleHold);
        EXPECT_GT(board::kIdleHold, board::kByteGap);
        first = 1;
    }
    // The first bit (Z's code 120 = 0b01111000: bit 0 is 0) sets the data line low with the
    // clock low, so its rising and its falling edge both read it.
    EXPECT_EQ(message[first].value & kLinkLines, 0);
    EXPECT_EQ(message[first + 1].value & kLinkLines, 0x80);
    for (std::size_t i = first; i < message.size(); ++i) {
        EXPECT_EQ(message[i].value & ~kLinkLines, left & ~kLinkLines) << "write " << i;
    }
}

void leave(LinkRig& rig, std::uint8_t value, std::chrono::nanoseconds quietFor) {
    rig.lines.write(kData, value);
    rig.clock.advance(quietFor);
}

INSTANTIATE_TEST_SUITE_P(
    LinesBefore, MessageStart,
    ::testing::Values(
        StartCase{"IdleAndQuiet", link_rig::Lines::IdleAndQuiet, [](LinkRig&) {}, false},
        // A Z-up jog leaves ZDir, the clock line, high.
        StartCase{"ClockLeftHigh", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) { leave(rig, 0x80, 1s); }, true},
        StartCase{"ClockHighWithTheStepLines", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) { leave(rig, 0xC4, 1s); }, true},
        // A Y jog leaves YDir, the data line, high: the first bit sets it before any clock edge.
        StartCase{"DataLeftHighAndQuiet", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) { leave(rig, 0x20, 1s); }, false},
        StartCase{"DataDroppedJustNow", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) {
                      leave(rig, 0x20, 1s);
                      leave(rig, 0x00, 5ms);
                  },
                  true},
        StartCase{"QuietForExactlyTheBoardsPause", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) {
                      leave(rig, 0x80, 1s);
                      leave(rig, 0x00, board::kByteGap);
                  },
                  true},
        StartCase{"QuietForLongerThanThePause", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) {
                      leave(rig, 0x80, 1s);
                      leave(rig, 0x00, board::kByteGap + 1us);
                  },
                  false},
        // Steps on lines of their own are no bits of the link.
        StartCase{"OtherLinesJustChanged", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) { leave(rig, 0x44, 1us); }, false},
        StartCase{"RightAfterAnotherMessage", link_rig::Lines::IdleAndQuiet,
                  [](LinkRig& rig) {
                      EXPECT_EQ(rig.link.send(board::shutdownCommands()), SendStatus::Sent);
                  },
                  true},
        // A tool or a watchdog that has not written yet knows nothing of the lines.
        StartCase{"NothingKnown", link_rig::Lines::Unknown, [](LinkRig&) {}, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(MessageStart, WithoutAHistoryTheLinesAreAlwaysIdledFirst) {
    timing::FakeClock clock;
    trace::RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    port.setRecording(true);
    PcLink link(port, clock, board::pinMap(board::BoardRevision::V32),
                [] { return std::optional<std::uint32_t>(kData); });
    for (int message = 0; message < 2; ++message) {
        clock.advance(1s);
        port.clearTrace();
        ASSERT_EQ(link.send(board::shutdownCommands()), SendStatus::Sent);
        ASSERT_EQ(port.trace().size(), 1 + board::shutdownCommands().size() * kWritesPerByte);
        EXPECT_GE(port.trace()[1].time - port.trace()[0].time, board::kIdleHold);
    }
}

}  // namespace
}  // namespace quellar::pclink
