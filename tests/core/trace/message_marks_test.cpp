#include "core/trace/message_marks.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/board/messages.h"
#include "link_rig.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::kData;

// Where the sender's writes of each message lie in the trace, counted as the writes went out.
using Spans = std::vector<std::pair<std::size_t, std::size_t>>;  // first and last write

struct MarkCase {
    std::string name;
    std::function<Spans(link_rig::LinkRig&)> session;
};

Spans sendAll(link_rig::LinkRig& rig, const std::vector<std::vector<std::uint8_t>>& messages,
              std::chrono::nanoseconds pause) {
    Spans spans;
    for (const std::vector<std::uint8_t>& bytes : messages) {
        rig.clock.advance(pause);
        // A generator tick's refresh of the control line between the messages.
        rig.port.write(link_rig::kControl, 0x02);
        const std::size_t before = rig.trace().size();
        EXPECT_EQ(rig.link.send(bytes), pclink::SendStatus::Sent);
        // A message right after another one starts with the idling write, outside the message.
        const std::size_t idling = (rig.trace().size() - before) % pclink::kWritesPerByte;
        spans.emplace_back(before + idling, rig.trace().size() - 1);
    }
    return spans;
}

std::vector<std::uint8_t> coil(board::Axis axis) {
    return {board::axisCode(axis), 0x00, 0x01};
}

void PrintTo(const MarkCase& markCase, std::ostream* out) {
    *out << markCase.name;
}

class MessageMarks : public ::testing::TestWithParam<MarkCase> {};

// The marks stand right before the sender's first write of a message and right after its last;
// the writes keep their order.
TEST_P(MessageMarks, SurroundTheWritesOfEachMessage) {
    link_rig::LinkRig rig;
    rig.port.write(kData, 0x00);
    const Spans spans = GetParam().session(rig);
    const std::vector<port::PortWrite> marked =
        withMessageMarks(rig.trace(), kData, board::pinMap(board::BoardRevision::V40));

    std::vector<port::PortWrite> writes;
    Spans found;
    for (const port::PortWrite& entry : marked) {
        if (!isMessageMark(entry)) {
            writes.push_back(entry);
        } else if (entry.value != 0) {
            found.emplace_back(writes.size(), 0);
            EXPECT_EQ(entry.time, rig.trace()[writes.size()].time);
        } else {
            ASSERT_FALSE(found.empty());
            found.back().second = writes.size() - 1;
            EXPECT_EQ(entry.time, writes.back().time);
        }
    }
    EXPECT_EQ(writes, rig.trace());
    EXPECT_EQ(found, spans);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, MessageMarks,
    ::testing::Values(
        MarkCase{
            "AnUploadAndACoilCommand",
            [](link_rig::LinkRig& rig) {
                const auto upload = board::uploadStream(board::UploadValues{});
                return sendAll(rig, {{upload.begin(), upload.end()}, coil(board::Axis::X)}, 50ms);
            }},
        // The board reads the three commands as one burst, and the sender sent them in one go.
        MarkCase{"TheOffCommandsInOneGo",
                 [](link_rig::LinkRig& rig) {
                     const auto off = board::shutdownCommands();
                     return sendAll(rig, {{off.begin(), off.end()}}, 50ms);
                 }},
        MarkCase{"TwoCommandsWithATickBetween",
                 [](link_rig::LinkRig& rig) {
                     return sendAll(rig, {coil(board::Axis::Y), coil(board::Axis::Z)}, 2ms);
                 }},
        // The wiring walk raises the clock line once: a bit, and no message.
        MarkCase{"TheWiringWalksClockLine",
                 [](link_rig::LinkRig& rig) {
                     const auto clock = board::pinMap(board::BoardRevision::V40).LinkClock;
                     rig.port.write(kData, static_cast<std::uint8_t>(1U << clock));
                     rig.clock.advance(300ms);
                     rig.port.write(kData, 0x00);
                     return Spans{};
                 }}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::trace
