/*
 * Sends messages over a simulated link, or lays out port writes by hand, and checks what the
 * decoder reads back from the recorded writes. The parameterised tests run on both board
 * revisions: the rig's link writes to its port, the rig keeps the trace, and the fixture decodes
 * it with the pin map of the same revision. The remaining tests cover motor ticks that share lines
 * with the link, and traces with nothing to decode.
 */
#include "core/trace/decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/board/messages.h"
#include "core/params/upload_times.h"
#include "link_rig.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::appendBurst;
using link_rig::kControl;
using link_rig::kData;
using link_rig::LinkRig;

std::vector<std::uint8_t> values(const DecodedTrace& decoded) {
    std::vector<std::uint8_t> bytes;
    for (const LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    return bytes;
}

// A wrong kind is reported without ending the test, since a function that returns a value cannot
// use the ASSERT macros. The static default object then gives the caller something valid to refer
// to, so T must be default constructible.
template <typename T>
const T& content(const Message& message) {
    const T* typed = std::get_if<T>(&message.content);
    EXPECT_NE(typed, nullptr) << "message of kind " << message.content.index();
    static const T empty{};
    return typed != nullptr ? *typed : empty;
}

class DecodeOnBoard : public ::testing::TestWithParam<board::BoardRevision> {
  protected:
    DecodedTrace decode() const {
        return decodeTrace(rig.trace(), link_rig::kData, pinMap(GetParam()));
    }

    // The revision here must match the one in decode(), or the bits would be looked for on the
    // wrong pins.
    LinkRig rig{GetParam()};
};

TEST_P(DecodeOnBoard, UploadWithItsFields) {
    // The values run from 10 to 21 with no repeats, so a swapped field shows up. X, for example,
    // is expected as 13, 10, 16, 19, the entries at 3, 0, 6 and 9; Y and Z use the entries one and
    // two places further on.
    std::array<int, params::kValueCount> spins{};
    for (std::size_t k = 0; k < spins.size(); ++k) {
        spins[k] = static_cast<int>(10 + k);
    }
    const board::UploadValues sent{.axes = params::uploadTimes(spins),
                                   .specialFunction = 2,
                                   .pathSteps = 1000,
                                   .tolerance = 7,
                                   .fullStep = {false, true, false}};
    const auto stream = uploadStream(sent);
    ASSERT_EQ(rig.link.send(stream), pclink::SendStatus::Sent);

    const DecodedTrace decoded = decode();
    EXPECT_EQ(values(decoded), std::vector<std::uint8_t>(stream.begin(), stream.end()));
    EXPECT_TRUE(decoded.violations.empty());
    // The link's own writes move data lines that can also carry step signals, yet must not count
    // as steps.
    EXPECT_TRUE(decoded.steps.empty());
    ASSERT_EQ(decoded.messages.size(), 1U);
    const UploadMessage expected{
        {{{13, 10, 16, 19}, {14, 11, 17, 20}, {15, 12, 18, 21}}}, 2, 1000, 7, {false, true, false}};
    EXPECT_EQ(content<UploadMessage>(decoded.messages[0]), expected);
    // A message carries the time of its first byte, not the time at which it was complete.
    EXPECT_EQ(decoded.messages[0].time, decoded.bytes[0].time);
}

// All three commands go out in one send without a pause, so the decoder has to split them by
// content.
TEST_P(DecodeOnBoard, ShutdownIsThreeCoilCommands) {
    ASSERT_EQ(rig.link.send(board::shutdownCommands()), pclink::SendStatus::Sent);
    const DecodedTrace decoded = decode();
    ASSERT_EQ(decoded.messages.size(), 3U);
    EXPECT_EQ(content<CoilMessage>(decoded.messages[0]),
              (CoilMessage{board::Axis::X, board::Coil::Off}));
    EXPECT_EQ(content<CoilMessage>(decoded.messages[1]),
              (CoilMessage{board::Axis::Y, board::Coil::Off}));
    EXPECT_EQ(content<CoilMessage>(decoded.messages[2]),
              (CoilMessage{board::Axis::Z, board::Coil::Off}));
}

TEST_P(DecodeOnBoard, OtherBytesStayRawAroundACoilCommand) {
    // The middle triple 110, 0, 4 is a command for Y and L3. The last one opens with Z's code 120
    // but ends in 3, which names no single coil, so it stays raw. Neighbouring raw bytes are
    // gathered into one message until a command interrupts them.
    const std::vector<std::uint8_t> bytes{0x55, 0x00, 0x18, 110, 0, 4, 120, 0, 3};
    ASSERT_EQ(rig.link.send(bytes), pclink::SendStatus::Sent);
    const DecodedTrace decoded = decode();
    ASSERT_EQ(decoded.messages.size(), 3U);
    EXPECT_EQ(content<RawMessage>(decoded.messages[0]).bytes,
              (std::vector<std::uint8_t>{0x55, 0x00, 0x18}));
    EXPECT_EQ(content<CoilMessage>(decoded.messages[1]),
              (CoilMessage{board::Axis::Y, board::Coil::L3}));
    EXPECT_EQ(content<RawMessage>(decoded.messages[2]).bytes,
              (std::vector<std::uint8_t>{120, 0, 3}));
}

TEST_P(DecodeOnBoard, APauseCutsAByteShortAndStartsANewMessage) {
    // Bits arrive lowest first: 1, 1, 0 add up to 1 + 2 + 0 = 0x03. The fragment also keeps the
    // count of 3, because the value alone would not show the final zero bit.
    for (bool bit : {true, true, false}) {
        ASSERT_EQ(rig.link.sendBit(bit), pclink::SendStatus::Sent);
    }
    // Without a cut at this pause, the three stray bits would be joined to the next command and
    // shift all its bytes.
    rig.clock.advance(20ms);
    ASSERT_EQ(rig.link.send(coilCommand(board::Axis::X, board::Coil::L4)),
              pclink::SendStatus::Sent);
    rig.clock.advance(11ms);
    ASSERT_EQ(rig.link.send(coilCommand(board::Axis::Z, board::Coil::L1)),
              pclink::SendStatus::Sent);

    const DecodedTrace decoded = decode();
    // The fragment's bits are absent here: only complete bytes are listed.
    EXPECT_EQ(values(decoded), (std::vector<std::uint8_t>{99, 0, 8, 120, 0, 1}));
    ASSERT_EQ(decoded.messages.size(), 3U);
    EXPECT_EQ(content<FragmentMessage>(decoded.messages[0]), (FragmentMessage{0x03, 3}));
    EXPECT_EQ(content<CoilMessage>(decoded.messages[1]),
              (CoilMessage{board::Axis::X, board::Coil::L4}));
    EXPECT_EQ(content<CoilMessage>(decoded.messages[2]),
              (CoilMessage{board::Axis::Z, board::Coil::L1}));
    // The long gaps between transfers are legal; only phases that are too short are violations.
    EXPECT_TRUE(decoded.violations.empty());
}

TEST_P(DecodeOnBoard, AShortPhaseIsAViolationAtItsWrite) {
    ASSERT_EQ(rig.link.sendByte(0xA5), pclink::SendStatus::Sent);
    std::vector<port::PortWrite> trace = rig.trace();
    // Let the clock of bit 3 rise only 0.4 ms after its data write.
    const std::chrono::nanoseconds pulled = trace[10].time - (trace[9].time + 400us);
    // Moving all later writes by the same amount leaves the other gaps as they were, so exactly
    // one phase becomes short.
    for (std::size_t i = 10; i < trace.size(); ++i) {
        trace[i].time -= pulled;
    }
    const DecodedTrace decoded = decodeTrace(trace, link_rig::kData, pinMap(GetParam()));
    // The short phase is reported, but the byte is still decoded.
    EXPECT_EQ(values(decoded), std::vector<std::uint8_t>{0xA5});
    ASSERT_EQ(decoded.violations.size(), 1U);
    // The violation is dated at the write that opens the phase, and its length runs to the next
    // write.
    EXPECT_EQ(decoded.violations[0].time, trace[9].time);
    EXPECT_EQ(decoded.violations[0].length, 400us);
}

INSTANTIATE_TEST_SUITE_P(BothBoards, DecodeOnBoard,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

TEST(Decoder, GeneratorTicksAreStepsNotLinkBits) {
    // PCB V4.x: ZDir shares bit 7 with the link clock, so a Z tick with direction raises the
    // clock line; XDir on bit 2, XStep on bit 6, ZStep on bit 1.
    std::vector<port::PortWrite> trace{{link_rig::kData, 0x00, 0ms}};
    // ZStep (0x02) first rises in the fourth write. Writes are 2 µs apart, so the step falls at 10
    // ms + 3 * 2 µs. Bit 7 is high at that write, which makes the direction true.
    link_rig::appendBurst(trace, {0x80, 0x80, 0x80, 0x82, 0x82, 0x82, 0x80, 0x80}, 10ms);
    // A write to another register amid the bursts must not disturb the data lines' state.
    trace.push_back({link_rig::kControl, 0x02, 19ms});
    link_rig::appendBurst(trace, {0x04, 0x04, 0x04, 0x44, 0x44, 0x44, 0x04, 0x04}, 20ms);
    // Here ZStep rises at the first write, with bit 7 low, so the direction is false.
    link_rig::appendBurst(trace, {0x02, 0x02, 0x02, 0x00, 0x00}, 30ms);

    const DecodedTrace decoded =
        decodeTrace(trace, link_rig::kData, pinMap(board::BoardRevision::V40));
    ASSERT_EQ(decoded.steps.size(), 3U);
    EXPECT_EQ(decoded.steps[0].axis, board::Axis::Z);
    EXPECT_TRUE(decoded.steps[0].direction);
    EXPECT_EQ(decoded.steps[0].time, 10ms + 6us);
    EXPECT_EQ(decoded.steps[1].axis, board::Axis::X);
    EXPECT_TRUE(decoded.steps[1].direction);
    EXPECT_EQ(decoded.steps[2].axis, board::Axis::Z);
    EXPECT_FALSE(decoded.steps[2].direction);
    // The shared clock line stays high from the first burst until 0x04 is written at 20 ms, and
    // still no bit, not even a fragment, may come of it.
    EXPECT_TRUE(decoded.bytes.empty());
    EXPECT_TRUE(decoded.messages.empty());
    EXPECT_TRUE(decoded.violations.empty());
}

TEST(Decoder, ALinkTransferAfterTicksStillDecodes) {
    link_rig::LinkRig rig(board::BoardRevision::V40);
    std::vector<port::PortWrite> ticks;
    link_rig::appendBurst(ticks, {0x04, 0x04, 0x04, 0x44, 0x44, 0x44, 0x04, 0x04}, 0ms);
    // Written through the rig's port, so the ticks land in the same trace as the transfer that
    // follows. They end with 0x04 standing on the lines, and the transfer starts from there.
    for (const port::PortWrite& write : ticks) {
        rig.port.write(write.address, write.value);
        rig.clock.advance(2us);
    }
    rig.clock.advance(50ms);
    ASSERT_EQ(rig.link.send(coilCommand(board::Axis::Y, board::Coil::L1)),
              pclink::SendStatus::Sent);

    const DecodedTrace decoded =
        decodeTrace(rig.trace(), link_rig::kData, pinMap(board::BoardRevision::V40));
    // The one step comes from the ticks; the transfer adds none.
    EXPECT_EQ(decoded.steps.size(), 1U);
    ASSERT_EQ(decoded.messages.size(), 1U);
    EXPECT_EQ(content<CoilMessage>(decoded.messages[0]),
              (CoilMessage{board::Axis::Y, board::Coil::L1}));
    EXPECT_TRUE(decoded.violations.empty());
}

TEST(Decoder, EmptyAndForeignTracesGiveNothing) {
    const board::PinMap pins = pinMap(board::BoardRevision::V32);
    EXPECT_TRUE(decodeTrace({}, link_rig::kData, pins).messages.empty());
    // From 0xFF to 0x00 every bit changes, so any reading of this register as data would show up.
    const std::vector<port::PortWrite> control{{link_rig::kControl, 0xFF, 0ms},
                                               {link_rig::kControl, 0x00, 1us}};
    const DecodedTrace decoded = decodeTrace(control, link_rig::kData, pins);
    EXPECT_TRUE(decoded.bytes.empty());
    EXPECT_TRUE(decoded.violations.empty());
    EXPECT_TRUE(decoded.steps.empty());
}

}  // namespace
}  // namespace quellar::trace
