/*
 * Feeds port writes to a TraceNoteTaker and checks the bytes, messages, steps, walks and faults it
 * notes. The writes come from a simulated link rig, or from a hand-made list of values and delays
 * where a fault needs exact timing. Marks travel beside the writes as a second argument, which
 * stays empty where no walk is involved. One test also decodes the same trace in one go with
 * decodeTrace, as the reference for a taker fed piece by piece.
 */
#include "core/trace/trace_notes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/board/messages.h"
#include "link_rig.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::kData;
using link_rig::LinkRig;
using Fault = TraceFault::Kind;

// Keeps the order of the notes, so the expected lists below check the order of the faults as well
// as their kinds.
std::vector<Fault> faultKinds(const TraceNotes& notes) {
    std::vector<Fault> kinds;
    for (const TraceFault& fault : notes.faults) {
        kinds.push_back(fault.kind);
    }
    return kinds;
}

// The start time is read from the rig here, so the taker has to be made before the rig sends or
// advances its clock.
TraceNoteTaker taker(LinkRig& rig) {
    return TraceNoteTaker(kData, board::pinMap(board::BoardRevision::V40), 0x00, rig.clock.now());
}

// Bytes taken a write at a time, as a live trace comes, decode as the whole trace does.
TEST(TraceNotes, PiecesDecodeAsTheWhole) {
    LinkRig rig;
    TraceNoteTaker notes = taker(rig);
    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    ASSERT_EQ(rig.link.send(board::uploadStream(values)), pclink::SendStatus::Sent);
    rig.clock.advance(1s);
    ASSERT_EQ(rig.link.send(board::coilCommand(board::Axis::Z, board::Coil::L4)),
              pclink::SendStatus::Sent);
    // Each write goes in as a span of one, so a bit, a byte and a message all have to survive from
    // one add to the next.
    for (const port::PortWrite& write : rig.trace()) {
        notes.add(std::span(&write, 1), {});
    }
    const TraceNotes taken = notes.notes();
    const DecodedTrace whole =
        decodeTrace(rig.trace(), kData, board::pinMap(board::BoardRevision::V40));
    // The upload plus the three bytes of the coil command. The sizes are asserted, not just
    // expected, because the loop below indexes both lists.
    ASSERT_EQ(taken.bytes.size(), board::kUploadLength + 3);
    ASSERT_EQ(taken.bytes.size(), whole.bytes.size());
    for (std::size_t i = 0; i < whole.bytes.size(); ++i) {
        EXPECT_EQ(taken.bytes[i].value, whole.bytes[i].value) << i;
        EXPECT_EQ(taken.bytes[i].time, whole.bytes[i].time) << i;
    }
    EXPECT_EQ(taken.messages.size(), 2U);
    EXPECT_TRUE(taken.faults.empty());
}

struct FaultCase {
    const char* name;
    // The time is the delay since the write before, not a time stamp. {0x80, 1ms}, {0x00, 200us},
    // {0x00, 2ms} are written at 1 ms, 1.2 ms and 3.2 ms; the last repeats the level and only lets
    // time pass.
    std::vector<std::pair<std::uint8_t, std::chrono::nanoseconds>> data;  // value, time after
    std::vector<Fault> expected;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TraceFaults, AreMarkedWhereTheyHappen) {
    const board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    TraceNoteTaker notes(kData, pins, 0x00, 0s);
    std::vector<port::PortWrite> writes;
    std::chrono::nanoseconds time = 0s;
    // Adds up the delays into the absolute times that a PortWrite carries.
    for (const auto& [value, after] : GetParam().data) {
        time += after;
        writes.push_back({kData, value, time});
    }
    notes.add(writes, {});
    EXPECT_EQ(faultKinds(notes.notes()), GetParam().expected);
}

// V4.x: LinkClock is bit 7, LinkData bit 5, XStep bit 6.
INSTANTIATE_TEST_SUITE_P(Kinds, TraceFaults,
                         ::testing::Values(
                             // The clock up and down again after 200 us: a bit the board may miss,
                             // and the pause after it cuts the byte.
                             FaultCase{"ShortPhase",
                                       {{0x80, 1ms}, {0x00, 200us}, {0x00, 2ms}},
                                       {Fault::CutByte, Fault::ShortPhase}},
                             // Three bits, 1 ms phases, then 50 ms of nothing.
                             FaultCase{"CutByte",
                                       {{0x80, 1ms},
                                        {0x00, 1ms},
                                        {0x80, 1ms},
                                        {0x00, 1ms},
                                        {0x80, 1ms},
                                        {0x00, 1ms},
                                        {0x00, 50ms}},
                                       {Fault::CutByte}},
                             // X steps 10 ms apart and one 3 ms after the one before.
                             FaultCase{"CloseSteps",
                                       {{0x40, 10ms},
                                        {0x00, 10us},
                                        {0x40, 10ms},
                                        {0x00, 10us},
                                        {0x40, 10ms},
                                        {0x00, 10us},
                                        {0x40, 3ms},
                                        {0x00, 10us},
                                        {0x40, 10ms},
                                        {0x00, 10us}},
                                       {Fault::CloseSteps}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The walk's writes are no traffic: no steps, no bits; the walk shows as its span.
TEST(TraceNotes, WalkIsASpanNotTraffic) {
    LinkRig rig;
    TraceNoteTaker notes = taker(rig);
    const auto begin = rig.clock.now();
    rig.port.mark(TraceMark::Kind::WalkStart);
    // Bits 6 and 7 are among the lines raised, which on V4.x are XStep and LinkClock, so without
    // the marks this loop would look like a step and a bit.
    for (int line = 0; line < 8; ++line) {
        rig.port.write(kData, static_cast<std::uint8_t>(1U << line));
        rig.clock.advance(1s);
    }
    // No time passes between the last advance and the end mark, so the span is the eight lines at
    // one second each: begin + 8s.
    rig.port.write(kData, 0);
    rig.port.mark(TraceMark::Kind::WalkEnd);
    rig.clock.advance(1s);
    ASSERT_EQ(rig.link.send(board::coilCommand(board::Axis::X, board::Coil::L1)),
              pclink::SendStatus::Sent);
    notes.add(rig.trace(), rig.port.marks());
    const TraceNotes taken = notes.notes();
    ASSERT_EQ(taken.walks.size(), 1U);
    EXPECT_EQ(taken.walks[0], (TimeSpan{begin, begin + 8s}));
    EXPECT_TRUE(taken.steps.empty());
    // Just the coil command sent after the walk; a clock edge counted from the walk would have
    // shifted these bytes.
    EXPECT_EQ(taken.bytes.size(), 3U);
    EXPECT_EQ(taken.messages.size(), 1U);
    EXPECT_TRUE(taken.faults.empty());
}

}  // namespace
}  // namespace quellar::trace
