/*
 * Checks the bytes of PC-Link messages and the way they reach the port. The first tests compare
 * whole byte sequences for uploads and coil commands. The rest send through a LinkRig, whose
 * recorded trace and fake clock show the value and time of each write and each sleep, so waveform
 * and timing are checked exactly without real waiting. Values put on the lines beforehand go to
 * the port inside the recorder and so stay out of the trace.
 */
#include "core/pclink/pclink.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/board/messages.h"
#include "core/params/upload_times.h"
#include "link_rig.h"

namespace quellar::pclink {
namespace {

using namespace std::chrono_literals;
using link_rig::kData;
using link_rig::LinkRig;

std::uint8_t mask(std::uint8_t bit) {
    return static_cast<std::uint8_t>(1U << bit);
}

// Baseline for the upload tests. fullStep is left at its default, which gives 0 in the flags byte
// until a test sets it.
board::UploadValues allTwentyFour() {
    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.specialFunction = 0;
    values.pathSteps = 1000;
    values.tolerance = 1;
    return values;
}

TEST(UploadStream, AllTwentyFour) {
    // Bytes 2 to 13 are four times for each of three axes, 24 being 0x18. Then come the special
    // function, the path steps (1000 = 0x03E8, so 0x03 before 0xE8), the tolerance, the full-step
    // flags and the closing 0xFF.
    const std::array<std::uint8_t, 20> expected{0x55, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18,
                                                0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
                                                0x00, 0x03, 0xE8, 0x01, 0x00, 0xFF};
    EXPECT_EQ(uploadStream(allTwentyFour()), expected);
}

TEST(UploadStream, FullStepFlags) {
    board::UploadValues values = allTwentyFour();
    // Element i of fullStep sets bit i, so the third axis alone gives 4, all three give 1 + 2 + 4
    // = 7, and the middle one alone gives 2.
    values.fullStep = {false, false, true};
    EXPECT_EQ(uploadStream(values)[18], 4);
    values.fullStep = {true, true, true};
    EXPECT_EQ(uploadStream(values)[18], 7);
    values.fullStep = {false, true, false};
    EXPECT_EQ(uploadStream(values)[18], 2);
}

TEST(UploadStream, EachAxisSendsT1TfT2T3AndThePathStepsGoHighByteFirst) {
    board::UploadValues values;
    // The values by spin index, as the window's spin buttons and a setup file hold them.
    std::array<int, params::kValueCount> spins{};
    // Every spin gets a value of its own, so an expected byte less 100 is the index of the spin it
    // came from.
    for (std::size_t k = 0; k < spins.size(); ++k) {
        spins[k] = static_cast<int>(100 + k);
    }
    values.axes = params::uploadTimes(spins);
    values.specialFunction = 5;
    values.pathSteps = 0x1234;
    values.tolerance = 255;
    // The spins are laid out by time, three axes to a row, while the stream goes by axis. The
    // first axis therefore takes spins 3, 0, 6 and 9, and the next axis the same indexes plus one.
    const std::array<std::uint8_t, 20> expected{0x55, 0x00, 103,  100, 106,  109, 104,
                                                101,  107,  110,  105, 102,  108, 111,
                                                5,    0x12, 0x34, 255, 0x00, 0xFF};
    EXPECT_EQ(uploadStream(values), expected);
}

TEST(UploadStream, BarMovesAfterTheListedBytes) {
    // -1 stands for a byte after which the bar stays where it is.
    const std::array<int, 20> expected{-1, -1, 10, -1, 25, -1, 35, -1, 50, -1,
                                       -1, 62, -1, 75, -1, 85, -1, -1, -1, 100};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(board::barAfterByte(i).value_or(-1), expected[i]) << "byte index " << i;
    }
    // Index 20 is one past the last byte and gives no position instead of reading beyond the
    // table.
    EXPECT_EQ(board::barAfterByte(20), std::nullopt);
}

TEST(CoilCommand, AxisCodeZeroAndCoilValue) {
    struct Case {
        board::Axis axis;
        board::Coil coil;
        board::CoilCommand bytes;
    };
    const Case cases[] = {
        {board::Axis::X, board::Coil::L1, {99, 0, 1}},
        {board::Axis::X, board::Coil::L2, {99, 0, 2}},
        {board::Axis::Y, board::Coil::L3, {110, 0, 4}},
        {board::Axis::Y, board::Coil::L4, {110, 0, 8}},
        {board::Axis::Z, board::Coil::Off, {120, 0, 16}},
        {board::Axis::Z, board::Coil::L1, {120, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coilCommand(c.axis, c.coil), c.bytes);
        // The way back from byte to axis and coil must agree with the encoding, so each case is
        // checked in both directions.
        EXPECT_EQ(board::axisFromCode(c.bytes[0]), c.axis);
        EXPECT_EQ(board::coilFromValue(c.bytes[2]), c.coil);
    }
    EXPECT_EQ(board::axisFromCode(0), std::nullopt);
    EXPECT_EQ(board::axisFromCode(100), std::nullopt);
    // Each coil value is a single bit, from 1 for L1 to 16 for Off. 3 would be L1 and L2 together,
    // and 32 is the next bit after Off; neither is accepted.
    EXPECT_EQ(board::coilFromValue(3), std::nullopt);
    EXPECT_EQ(board::coilFromValue(32), std::nullopt);
}

TEST(CoilCommand, ShutdownSwitchesXYZOff) {
    // Three coil commands in a row, each an axis code, 0 and the value 16 that means Off.
    const std::array<std::uint8_t, 9> expected{99, 0, 16, 110, 0, 16, 120, 0, 16};
    EXPECT_EQ(board::shutdownCommands(), expected);
}

class SendOnBoard : public ::testing::TestWithParam<board::BoardRevision> {};

TEST_P(SendOnBoard, Byte0x55GoesOutLsbFirstOnEightClockPulses) {
    link_rig::LinkRig rig(GetParam());
    const board::PinMap pins = pinMap(GetParam());
    ASSERT_EQ(rig.link.sendByte(0x55), SendStatus::Sent);

    const std::vector<port::PortWrite>& trace = rig.trace();
    // Eight bits of three writes each: set the data, raise the clock, drop the clock. sendByte
    // puts no idling write in front.
    ASSERT_EQ(trace.size(), 24U);
    std::vector<int> levels;
    std::uint8_t before = 0;
    for (const port::PortWrite& write : trace) {
        EXPECT_EQ(write.address, link_rig::kData);
        // The data line is sampled only where the clock goes from low to high. Starting from 0 in
        // before lets a rising edge in the very first write count too.
        if ((before & mask(pins.LinkClock)) == 0 && (write.value & mask(pins.LinkClock)) != 0) {
            levels.push_back((write.value & mask(pins.LinkData)) != 0 ? 1 : 0);
        }
        before = write.value;
    }
    // 0x55 is 0b01010101, so reading from bit 0 upwards gives 1 first and then alternates.
    EXPECT_EQ(levels, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_P(SendOnBoard, OtherDataBitsKeepTheirLevelAndTheClockEndsLow) {
    const board::PinMap pins = pinMap(GetParam());
    const auto linkBits = static_cast<std::uint8_t>(mask(pins.LinkData) | mask(pins.LinkClock));
    // 0x5A and 0xA5 are complements, and so are 0x00 and 0xFF, so every line is seen starting both
    // low and high.
    for (std::uint8_t start : {0x00, 0xFF, 0x5A, 0xA5}) {
        link_rig::LinkRig rig(GetParam());
        rig.port.inner().write(link_rig::kData, start);
        ASSERT_EQ(rig.link.sendByte(0xC3), SendStatus::Sent);
        for (const port::PortWrite& write : rig.trace()) {
            EXPECT_EQ(write.value & ~linkBits, start & ~linkBits) << "start " << int{start};
        }
        const std::uint8_t last = rig.trace().back().value;
        EXPECT_EQ(last & mask(pins.LinkClock), 0) << "start " << int{start};
        EXPECT_NE(last & mask(pins.LinkData), 0) << "bit 7 of 0xC3 stays on the data line";
    }
}

TEST_P(SendOnBoard, IdleDropsBothLinkLinesInOneWriteWithoutWaiting) {
    link_rig::LinkRig rig(GetParam());
    const board::PinMap pins = pinMap(GetParam());
    // Both link lines start high, so the single write has to drop the two together while the other
    // six stay at 1.
    rig.port.inner().write(link_rig::kData, 0xFF);
    ASSERT_EQ(rig.link.idle(), SendStatus::Sent);
    ASSERT_EQ(rig.trace().size(), 1U);
    EXPECT_EQ(rig.trace()[0].value, 0xFF & ~(mask(pins.LinkData) | mask(pins.LinkClock)));
    EXPECT_TRUE(rig.clock.sleeps().empty());
}

INSTANTIATE_TEST_SUITE_P(BothBoards, SendOnBoard,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

TEST(PcLink, ANewPinMapTakesEffectOnTheNextBit) {
    link_rig::LinkRig rig(board::BoardRevision::V40);
    rig.link.setPinMap(pinMap(board::BoardRevision::V32));
    ASSERT_EQ(rig.link.sendBit(true), SendStatus::Sent);
    // PCB V3.2 clocks on bit 2; bit 7 stays untouched.
    const std::vector<std::uint8_t> values{rig.trace()[0].value, rig.trace()[1].value,
                                           rig.trace()[2].value};
    // Data is bit 5 (0x20) and the clock adds bit 2 (0x04). With the V4.0 map still in force the
    // middle value would be 0xA0.
    EXPECT_EQ(values, (std::vector<std::uint8_t>{0x20, 0x24, 0x20}));
}

struct TimingCase {
    const char* name;
    std::chrono::nanoseconds lateness;   // how late each sleep wakes
    std::chrono::nanoseconds writeTime;  // how long each write takes to return
};

void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

class PhaseTiming : public ::testing::TestWithParam<TimingCase> {};

// Each deadline counts from the moment the write returned, not from a fixed schedule. With
// wake-ups 370 us late, a write at t is followed by one at t + 1.37 ms, whose phase ends at t +
// 2.37 ms. A schedule fixed at t + 2 ms would leave that phase only 0.63 ms.
TEST_P(PhaseTiming, EveryPhaseLastsOneMillisecondFromTheReturnOfItsWrite) {
    link_rig::LinkRig rig(board::BoardRevision::V40, GetParam().writeTime);
    rig.clock.setLateness(GetParam().lateness);
    ASSERT_EQ(rig.link.send(coilCommand(board::Axis::Y, board::Coil::L2)), SendStatus::Sent);

    const std::vector<port::PortWrite>& trace = rig.trace();
    const std::vector<timing::FakeClock::Sleep>& sleeps = rig.clock.sleeps();
    // Three bytes of 24 writes. The rig starts with idle, quiet lines, so no idling write comes
    // first.
    ASSERT_EQ(trace.size(), 72U);
    // One sleep per write, the last one included, so the final clock-low phase is held as well.
    ASSERT_EQ(sleeps.size(), trace.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        EXPECT_EQ(sleeps[i].start, trace[i].time) << "write " << i;
        EXPECT_EQ(sleeps[i].deadline, trace[i].time + 1ms) << "write " << i;
        if (i > 0) {
            EXPECT_GE(trace[i].time - trace[i - 1].time, 1ms) << "write " << i;
        }
    }
}

// With a lateness of 9 ms each gap grows to 10 ms, and the message must still count as whole. In
// the last case a gap is 1 ms + 90 us + 1.5 ms = 2.59 ms.
INSTANTIATE_TEST_SUITE_P(
    Clocks, PhaseTiming,
    ::testing::Values(TimingCase{"Punctual", 0ns, 0ns}, TimingCase{"LateWakeUps", 370us, 0ns},
                      TimingCase{"WakeUpsNearlyAsLateAsTheBoardWaits", 9ms, 0ns},
                      TimingCase{"SlowWrites", 0ns, 400us},
                      TimingCase{"LateAndSlow", 90us, 1500us}),
    [](const auto& info) { return info.param.name; });

TEST(PcLink, RefusesWithoutAPortAddressAndWritesNothing) {
    link_rig::LinkRig rig;
    // The address is taken away after the link was built, so the link has to look it up on each
    // call rather than keep it.
    rig.address.reset();
    EXPECT_EQ(rig.link.sendBit(true), SendStatus::NoPortAddress);
    EXPECT_EQ(rig.link.sendByte(0x55), SendStatus::NoPortAddress);
    EXPECT_EQ(rig.link.send(board::shutdownCommands()), SendStatus::NoPortAddress);
    EXPECT_EQ(rig.link.idle(), SendStatus::NoPortAddress);
    EXPECT_TRUE(rig.trace().empty());
    EXPECT_TRUE(rig.clock.sleeps().empty());
}

TEST(PcLink, ReportsEachByteAndStopsWhenTheAddressGoesAway) {
    link_rig::LinkRig rig;
    std::vector<std::size_t> sent;
    const std::array<std::uint8_t, 3> bytes{1, 2, 3};
    ASSERT_EQ(rig.link.send(bytes, [&](std::size_t i) { sent.push_back(i); }), SendStatus::Sent);
    EXPECT_EQ(sent, (std::vector<std::size_t>{0, 1, 2}));

    sent.clear();
    // Only the second message is to be counted at the end.
    rig.port.clearTrace();
    // The address goes away inside the callback for byte 0. That byte is already out and reported;
    // the lookup for byte 1 then fails and ends the message.
    const SendStatus status = rig.link.send(bytes, [&](std::size_t i) {
        sent.push_back(i);
        rig.address.reset();
    });
    EXPECT_EQ(status, SendStatus::NoPortAddress);
    EXPECT_EQ(sent, (std::vector<std::size_t>{0}));
    // The lines idled after the first message, then one byte.
    EXPECT_EQ(rig.trace().size(), 1U + 24U);
}

}  // namespace
}  // namespace quellar::pclink
