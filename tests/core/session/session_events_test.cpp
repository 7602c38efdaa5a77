// The session's events reach their receiver in order: the ones that came before it first, and
// none after it was let go.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/port/simulated_port.h"
#include "core/session/board_session.h"
#include "event_log.h"
#include "fake_clock.h"
#include "test_requests.h"

namespace quellar::session {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Strings = std::vector<std::string>;

std::vector<RequestId> doneIds(const EventLog& log) {
    std::vector<RequestId> ids;
    for (const RequestDone& done : log.all<RequestDone>()) {
        ids.push_back(done.outcome.id);
    }
    return ids;
}

TEST(SessionEvents, ThoseBeforeAReceiverAreHandedToItFirstInOrder) {
    timing::FakeClock clock;
    port::SimulatedPort port;
    BoardSession session({.port = port, .clock = clock});
    session.post(coilMessage());
    session.carryOut(WriteRegisters{{{kControl, 0x04}}});

    EventLog log;
    session.setEvents(log.receiver());
    // The message's progress is not kept: it is over.
    EXPECT_EQ(log.descriptions(), (Strings{"started 1", "written", "done 1", "written", "done 2"}));

    session.carryOut(WriteRegisters{{{kData, 0x05}}});
    EXPECT_EQ(log.descriptions(),
              (Strings{"started 1", "written", "done 1", "written", "done 2", "done 3"}));
}

TEST(SessionEvents, AReceiverLetGoIsCalledNoMoreAndTheNextGetsTheRest) {
    timing::FakeClock clock;
    port::SimulatedPort port;
    BoardSession session({.port = port, .clock = clock});
    EventLog first;
    std::atomic<bool> letGo = false;
    std::atomic<int> lateCalls = 0;
    // A slow receiver, so that the worker is still telling when it is let go.
    session.setEvents([&](const Event& event) {
        if (letGo) {
            ++lateCalls;
        }
        first.add(event);
        std::this_thread::sleep_for(200us);
    });
    constexpr RequestId kRequests = 300;
    for (RequestId i = 0; i < kRequests; ++i) {
        session.post(WriteRegisters{{{kData, static_cast<std::uint8_t>(i)}}});
    }
    ASSERT_TRUE(first.waitForCount<RequestDone>(1));
    session.setEvents({});
    letGo = true;
    session.carryOut(WriteRegisters{{{kData, 0x00}}});
    EventLog second;
    session.setEvents(second.receiver());

    EXPECT_EQ(lateCalls, 0);
    // Every request's end told once, to the one receiver or the other, in order.
    std::vector<RequestId> told = doneIds(first);
    const std::vector<RequestId> rest = doneIds(second);
    std::printf("session-events: %zu ends told to the first receiver, %zu to the second\n",
                told.size(), rest.size());
    told.insert(told.end(), rest.begin(), rest.end());
    std::vector<RequestId> all;
    for (RequestId id = 1; id <= kRequests + 1; ++id) {
        all.push_back(id);
    }
    EXPECT_EQ(told, all);
}

}  // namespace
}  // namespace quellar::session
