// The session's requests carried out in the order they came, one at a time, and the generator's
// ticks kept off the port while a transfer is asked for or runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/board/messages.h"
#include "core/port/simulated_port.h"
#include "core/session/board_session.h"
#include "core/trace/recording_port.h"
#include "event_log.h"
#include "fake_clock.h"
#include "held_port.h"
#include "test_requests.h"
#include "wire_reader.h"

namespace quellar::session {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using quellar::testing::readOnBothEdges;
using quellar::testing::readWire;
using quellar::testing::WireMessage;
using Strings = std::vector<std::string>;

// The bursts of the link that carry bytes, in order.
std::vector<WireMessage> messagesAt(const std::vector<port::PortWrite>& trace,
                                    std::uint32_t address) {
    std::vector<WireMessage> carrying;
    for (const WireMessage& message : readWire(trace, address, quellar::testing::kPcbV4Link)) {
        if (message.carriesBytes()) {
            carrying.push_back(message);
        }
    }
    return carrying;
}

TEST(SessionRequests, AreCarriedOutInTheOrderPostedOneAtATime) {
    timing::FakeClock clock;
    trace::RecordingPort recorder(std::make_unique<port::SimulatedPort>(), clock);
    recorder.setRecording(true);
    EventLog log;
    BoardSession session({.port = recorder, .clock = clock, .recorder = &recorder});
    session.setEvents(log.receiver());

    const SendMessage coil = coilMessage();
    const std::vector<RequestId> ids{
        session.post(WriteRegisters{{{kData, 0x01}, {kControl, 0x04}}}),
        session.post(coil),
        session.post(WriteRegisters{{{kData, 0x02}}}),
        session.post(ReadRegister{kData}),
        session.post(MarkTrace{trace::TraceMark::Kind::WalkStart}),
        session.post(SwitchOff{{kData, kSecondData}, v4Pins()}),
    };
    ASSERT_EQ(ids, (std::vector<RequestId>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(log.waitForDone(ids.back()));

    // Each request's events between the end of the one before and its own end; the message's
    // bytes in order, the off's without progress; the first write to each register told once.
    EXPECT_EQ(log.descriptions(), (Strings{"written", "written", "done 1", "started 2", "byte 2.0",
                                           "byte 2.1", "byte 2.2", "done 2", "done 3", "done 4",
                                           "done 5", "started 6", "written", "done 6"}));
    for (const RequestDone& done : log.all<RequestDone>()) {
        EXPECT_TRUE(done.outcome.succeeded()) << done.outcome.id;
        if (done.outcome.id == ids[3]) {
            EXPECT_EQ(done.outcome.value, 0x02) << "the read came after the write before it";
        }
    }

    // The port got them in the same order: the board reads the coil command, then the off at
    // the first port, then the off at the second.
    const std::vector<port::PortWrite>& trace = recorder.trace();
    ASSERT_GE(trace.size(), 2U);
    EXPECT_EQ(trace[0].address, kData);
    EXPECT_EQ(trace[0].value, 0x01);
    EXPECT_EQ(trace[1].address, kControl);
    EXPECT_EQ(trace[1].value, 0x04);
    const std::vector<WireMessage> first = messagesAt(trace, kData);
    const std::vector<WireMessage> second = messagesAt(trace, kSecondData);
    ASSERT_EQ(first.size(), 2U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_TRUE(readOnBothEdges(&first[0], coil.bytes));
    EXPECT_TRUE(readOnBothEdges(&first[1], board::shutdownCommands()));
    EXPECT_TRUE(readOnBothEdges(&second[0], board::shutdownCommands()));
    const auto between = std::find_if(
        trace.begin() + static_cast<std::ptrdiff_t>(first[0].lastWrite) + 1, trace.end(),
        [](const port::PortWrite& write) { return write.address == kData && write.value == 0x02; });
    ASSERT_NE(between, trace.end());
    EXPECT_LT(static_cast<std::size_t>(between - trace.begin()), first[1].firstWrite);
    EXPECT_LT(first[1].lastWrite, second[0].firstWrite);

    // The mark stands between the coil command and the off.
    const auto mark = std::find_if(
        recorder.marks().begin(), recorder.marks().end(),
        [](const auto& taken) { return taken.kind == trace::TraceMark::Kind::WalkStart; });
    ASSERT_NE(mark, recorder.marks().end());
    EXPECT_GE(mark->time, trace[first[0].lastWrite].time);
    EXPECT_LT(mark->time, trace[first[1].firstWrite].time);
}

TEST(SessionTransfers, RunOneAtATimeAndKeepTheTicksOffThePort) {
    timing::FakeClock clock;
    // The first write (a register write ahead of the message) and the message's second.
    HeldPort port({1, 3});
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    const HeldPort::OpenAtEnd opened{port};
    session.setEvents(log.receiver());
    int ticks = 0;
    const auto tick = [&ticks](port::Port& ticked) {
        ++ticks;
        ticked.write(kControl, 0x04);
    };

    // The worker is held before the message: it is asked for, not begun.
    ASSERT_EQ(session.post(WriteRegisters{{{kData, 0x01}}}), 1U);
    ASSERT_EQ(port.waitUntilHeld(), 1U);
    ASSERT_EQ(session.post(coilMessage()), 2U);
    EXPECT_TRUE(session.transferring());
    session.tickAccess(1, tick);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.descriptions().empty());

    // The message is under way, its write held.
    port.release();
    ASSERT_EQ(port.waitUntilHeld(), 3U);
    EXPECT_TRUE(session.transferring());
    session.tickAccess(1, tick);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(session.tryHoldPort().owns_lock());
    ASSERT_EQ(session.post(coilMessage(board::Axis::Z, board::Coil::L1)), 3U);
    auto direct = std::async(std::launch::async, [&session] {
        return session.carryOut(WriteRegisters{{{kData, 0x05}}});
    });
    // A while for a wrong start to show.
    EXPECT_EQ(direct.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(log.descriptions(), (Strings{"written", "done 1", "started 2"}));

    port.release();
    const Outcome outcome = direct.get();
    EXPECT_EQ(outcome.id, 4U);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(log.descriptions(), (Strings{"written", "done 1", "started 2", "byte 2.0", "byte 2.1",
                                           "byte 2.2", "done 2", "started 3", "byte 3.0",
                                           "byte 3.1", "byte 3.2", "done 3", "done 4"}));

    EXPECT_FALSE(session.transferring());
    session.tickAccess(1, tick);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(port.read(kControl), 0x04);
    EXPECT_EQ(log.descriptions().back(), "written");
}

}  // namespace
}  // namespace quellar::session
