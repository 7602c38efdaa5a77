// Every way a request can fail reaches its caller, each as its own kind: a refused access, a
// message a pause cut, a write held up in the kernel, an off to an address without a register,
// a refused generator tick.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/board/messages.h"
#include "core/board/protocol.h"
#include "core/port/simulated_port.h"
#include "core/port/stall_watch.h"
#include "core/session/board_session.h"
#include "core/trace/recording_port.h"
#include "event_log.h"
#include "fake_clock.h"
#include "held_port.h"
#include "pausing_port.h"
#include "scripted_port.h"
#include "stepped_clock.h"
#include "test_requests.h"
#include "wire_reader.h"

namespace quellar::session {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using quellar::testing::PausingPort;
using quellar::testing::ScriptedPort;
using Strings = std::vector<std::string>;

// One request and the name its test goes by, so that the same checks run over different kinds of
// request.
struct RequestCase {
    std::string name;
    Request request;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const RequestCase& requestCase, std::ostream* out) {
    *out << requestCase.name;
}

class RefusedWrite : public ::testing::TestWithParam<RequestCase> {};

// Runs once for each request in the list below. The refusal has to come back twice, in the outcome
// that carryOut returns and in the RequestDone event, and must not be told a third time as a
// PortFailed.
TEST_P(RefusedWrite, IsTheRequestsFailureInItsOutcome) {
    timing::FakeClock clock;
    ScriptedPort port;
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    session.setEvents(log.receiver());

    // Set before the request is posted, because the write happens on the session's worker.
    port.failNextWrite("write refused");
    const Outcome outcome = session.carryOut(GetParam().request);

    // A message makes many writes, yet the one refused write gives exactly one failure.
    ASSERT_EQ(outcome.failures.size(), 1U);
    EXPECT_EQ(outcome.failures[0].fault, port::PortFault::AccessFailed);
    EXPECT_EQ(outcome.failures[0].message, "write refused");
    EXPECT_FALSE(outcome.succeeded());
    // No wait is needed here: the request's end has reached the receiver by the time carryOut
    // returns.
    const std::vector<RequestDone> done = log.all<RequestDone>();
    ASSERT_EQ(done.size(), 1U);
    ASSERT_EQ(done[0].outcome.failures.size(), 1U);
    EXPECT_EQ(done[0].outcome.failures[0].message, "write refused");
    EXPECT_TRUE(log.all<PortFailed>().empty()) << "told apart from the request";
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedWrite,
    ::testing::Values(RequestCase{"WriteRegisters", WriteRegisters{{{kData, 0x01}}}},
                      RequestCase{"SendMessage", coilMessage()},
                      RequestCase{"SwitchOff", SwitchOff{{kData}, v4Pins()}},
                      RequestCase{"IdleLines", IdleLines{kData, v4Pins()}}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// A write made straight to the port belongs to no request. Its failure stays with the port until
// the session next looks, and must then be told as a PortFailed ahead of the transfer, so that the
// message is not blamed for it.
TEST(SessionFailures, ADirectWritesFailureIsToldBeforeTheNextTransferAndNotInIt) {
    timing::FakeClock clock;
    ScriptedPort port;
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    session.setEvents(log.receiver());
    {
        // The lock keeps the worker off the port during the direct write. It ends with this block;
        // held any longer, it would keep the transfer below from starting.
        const std::unique_lock held = session.tryHoldPort();
        ASSERT_TRUE(held.owns_lock());
        port.failNextWrite("direct write refused");
        port.write(kControl, 0x04);
    }

    const Outcome outcome = session.carryOut(coilMessage());

    EXPECT_TRUE(outcome.succeeded());
    const Strings told = log.descriptions();
    ASSERT_GE(told.size(), 2U);
    EXPECT_EQ(told[0], "failed: direct write refused");
    EXPECT_EQ(told[1], "started 1");
    EXPECT_EQ(log.all<PortFailed>().size(), 1U);
}

TEST(SessionFailures, ARefusedTickIsToldAsAPortFailureAndInNoLaterOutcome) {
    timing::FakeClock clock;
    ScriptedPort port;
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    session.setEvents(log.receiver());

    port.failNextWrite("tick refused");
    session.tickAccess(1, [](port::Port& ticked) { ticked.write(kData, 0x01); });

    // The register counts as written although the write was refused, and that event comes before
    // the failure.
    EXPECT_EQ(log.descriptions(), (Strings{"written", "failed: tick refused"}));
    // The failure was used up when it was told, so the next request starts with none.
    EXPECT_TRUE(session.carryOut(WriteRegisters{{{kData, 0x02}}}).succeeded());
}

// A transfer to be cut, with the message kind its cut must name and the full list of events it
// must leave.
struct CutCase {
    std::string name;
    Request request;
    pclink::MessageKind kind;
    Strings told;
};

void PrintTo(const CutCase& cutCase, std::ostream* out) {
    *out << cutCase.name;
}

class CutTransfer : public ::testing::TestWithParam<CutCase> {};

// The process stops for a second before write 1 + 30 (write 0 idles the lines): in byte 1.
TEST_P(CutTransfer, TellsWhereItWasCutAndTheOffThatFollowed) {
    timing::FakeClock clock;
    trace::RecordingPort recorder(
        std::make_unique<PausingPort>(31, [&clock] { clock.advance(1s); }), clock);
    recorder.setRecording(true);
    EventLog log;
    BoardSession session({.port = recorder, .clock = clock, .recorder = &recorder});
    session.setEvents(log.receiver());

    // The pause falls inside this call: the fake clock jumps when the port reaches the chosen
    // write, so no real time passes.
    const Outcome outcome = session.carryOut(GetParam().request);

    ASSERT_EQ(outcome.cuts.size(), 1U);
    const CutMessage& cut = outcome.cuts[0];
    EXPECT_EQ(cut.kind, GetParam().kind);
    // Bytes count from 0: byte 0 went out whole and the second byte was cut.
    EXPECT_EQ(cut.cut.byte, 1U);
    // The pause, and the phase that was being held when it began.
    EXPECT_EQ(cut.cut.pause, 1s + board::kPhase);
    EXPECT_TRUE(cut.offAgain.reached);
    EXPECT_FALSE(cut.offAgain.cut);
    EXPECT_TRUE(outcome.failures.empty());
    // The off that followed did reach the board, but the request still counts as not succeeded,
    // because its own message was cut.
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(log.descriptions(), GetParam().told);
    ASSERT_EQ(log.all<RequestDone>().size(), 1U);
    EXPECT_EQ(log.all<RequestDone>()[0].outcome.cuts.size(), 1U);

    // Nothing of the cut message after the late write; then the board reads the off.
    const std::vector<quellar::testing::WireMessage> wire =
        quellar::testing::readWire(recorder.trace(), kData, quellar::testing::kPcbV4Link);
    const quellar::testing::WireMessage* last = quellar::testing::lastMessage(wire);
    ASSERT_NE(last, nullptr);
    // The trace counts from 0, so the late write is index 31 and the off can begin at 32 at the
    // earliest.
    EXPECT_GE(last->firstWrite, 32U);
    EXPECT_TRUE(quellar::testing::readOnBothEdges(last, board::shutdownCommands()));
}

// Both transfers are cut at the same write but tell different events: the upload reports byte 0 as
// sent ("byte 1.0": request 1, byte 0), while an off reports no bytes.
INSTANTIATE_TEST_SUITE_P(
    Transfers, CutTransfer,
    ::testing::Values(CutCase{"Upload",
                              SendMessage{[] {
                                              // Kept in a local because begin and end must come
                                              // from the same stream; two separate calls would
                                              // give iterators into different objects.
                                              const auto upload =
                                                  board::uploadStream(board::UploadValues{});
                                              return std::vector<std::uint8_t>(upload.begin(),
                                                                               upload.end());
                                          }(),
                                          kData, v4Pins(), pclink::MessageKind::Upload},
                              pclink::MessageKind::Upload,
                              {"started 1", "written", "byte 1.0", "done 1"}},
                      CutCase{"SwitchOff",
                              SwitchOff{{kData}, v4Pins()},
                              pclink::MessageKind::Command,
                              {"started 1", "written", "done 1"}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// Two clocks are at work: the session's stays still, while the watch's is stepped by hand to make
// the held write look late. The write is held until the event has been seen, which proves it was
// told during the wait and not afterwards.
TEST(SessionFailures, AWriteHeldUpInTheKernelIsToldWhileItIsOutAndInTheOutcome) {
    timing::FakeClock clock;
    // The watch's clock, read by the worker while the timing thread writes.
    timing::SteppedClock watchClock;
    port::StallWatch watch(watchClock);
    auto held = std::make_unique<HeldPort>(std::set<std::size_t>{5});
    // Taken before the move below empties the pointer. The object itself stays where it is, so the
    // reference holds as long as the watched port does.
    HeldPort& heldPort = *held;
    port::StallWatchedPort port(std::move(held), watch);
    const port::PortWaiters waiters{{"claimer (4242)"}, false};
    EventLog log;
    BoardSession session(
        {.port = port, .clock = clock, .stallWatch = &watch, .waiters = [&waiters] {
             return waiters;
         }});
    const HeldPort::OpenAtEnd opened{heldPort};
    session.setEvents(log.receiver());

    // Posted, not carried out: carryOut would block this thread on the write that only this thread
    // can release.
    const RequestId id = session.post(coilMessage());
    ASSERT_EQ(heldPort.waitUntilHeld(), 5U);
    // Only after the write is known to be out. A step made earlier would not count towards its
    // wait, and the exact time checked below would be wrong.
    watchClock.step(board::kByteGap + 5ms);
    ASSERT_TRUE(log.waitForCount<TransferHeldUp>(1));
    EXPECT_EQ(session.writeOutstanding(), board::kByteGap + 5ms);
    const TransferHeldUp told = log.all<TransferHeldUp>()[0];
    EXPECT_EQ(told.id, id);
    EXPECT_EQ(told.waiters, waiters);
    heldPort.release();

    const std::optional<Outcome> outcome = log.waitForDone(id);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->heldUp, waiters);
    EXPECT_TRUE(outcome->cuts.empty());
    EXPECT_TRUE(outcome->failures.empty());
    // Neither a cut nor a failure was recorded: having been held up is enough for a request not to
    // succeed.
    EXPECT_FALSE(outcome->succeeded());
    // However long the wait, it is told once.
    EXPECT_EQ(log.all<TransferHeldUp>().size(), 1U);
}

// A hardware port: registers at the first port's data and control addresses only.
class FirstPortOnly final : public port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    // The address is not checked here, so a write to the second port would raise no failure. The
    // session can learn that the register is missing only from answersAt.
    void write(std::uint32_t address, std::uint8_t value) override {
        m_registers.write(address, value);
    }
    bool answersAt(std::uint32_t address) const override {
        return address == kData || address == kControl;
    }

  private:
    port::SimulatedPort m_registers;
};

// The addresses an off is sent to, and whether it can count as having reached them all.
struct OffCase {
    std::string name;
    std::vector<std::uint32_t> addresses;
    bool reached;
};

void PrintTo(const OffCase& offCase, std::ostream* out) {
    *out << offCase.name;
}

class OffTo : public ::testing::TestWithParam<OffCase> {};

// One address without a register is enough to make the whole off unreached, and so not succeeded,
// even when another address in the list does answer.
TEST_P(OffTo, ReachesOnlyWhereEveryAddressHasARegister) {
    timing::FakeClock clock;
    FirstPortOnly port;
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    session.setEvents(log.receiver());

    const Outcome outcome = session.carryOut(SwitchOff{GetParam().addresses, v4Pins()});

    EXPECT_EQ(outcome.reached, GetParam().reached);
    EXPECT_EQ(outcome.succeeded(), GetParam().reached);
    ASSERT_EQ(log.all<RequestDone>().size(), 1U);
    EXPECT_EQ(log.all<RequestDone>()[0].outcome.reached, GetParam().reached);
    // Holds in every case: the session must not write to the second port even when asked to, since
    // nothing answers there.
    EXPECT_FALSE(session.writtenAddresses().contains(kSecondData));
}

INSTANTIATE_TEST_SUITE_P(Addresses, OffTo,
                         ::testing::Values(OffCase{"ThePortsOwn", {kData}, true},
                                           OffCase{"AnotherPorts", {kSecondData}, false},
                                           OffCase{"BothOfThem", {kData, kSecondData}, false}),
                         [](const ::testing::TestParamInfo<OffCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace quellar::session
