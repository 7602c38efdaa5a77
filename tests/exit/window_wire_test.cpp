#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/port/port_record.h"
#include "exit_rig.h"
#include "start_up_upload.h"
#include "window_process.h"
#include "wire_reader.h"

// The real window on the recording port, brought into a state that leaves the PC-Link lines at
// rest or not, then sending a message: every message must read the same on the clock's rising
// edges and on its falling edges, whatever the lines were at before, since the board may sample
// on either. The reading follows the record's own time stamps: a pause of more than the board's
// gap between two changes of the lines ends a message there.
namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;
using quellar::testing::described;
using quellar::testing::firstMessageFrom;
using quellar::testing::kPcbV4Link;
using quellar::testing::lastMessage;
using quellar::testing::readOnBothEdges;
using quellar::testing::readWire;
using quellar::testing::WireMessage;

constexpr std::uint32_t kData = 0x378;
constexpr std::uint8_t kLinkMask = (1U << kPcbV4Link.data) | (1U << kPcbV4Link.clock);

const std::vector<std::uint8_t> kPhaseTestYL1{110, 0, 16, 110, 0, 1};
const std::vector<std::uint8_t> kOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

struct State {
    const char* name;
    const char* driverState;
    std::uint8_t linesLeft;  // the link lines the state leaves high
};

enum class Send { Upload, PhaseTest, Quit, Term, WatchdogAfterKill };

struct Message {
    const char* name;
    Send send;
};

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

void PrintTo(const Message& message, std::ostream* out) {
    *out << message.name;
}

// The idle start and the Y jog (the data line alone high) read the same on both edges even for
// a sender that never idles the lines. The other states leave the clock line high: a message sent
// straight from there has no rising edge for its first bit; and the phase test comes right after
// the idling write that turning to the page "PC-Link" makes, whose falling clock edge is one bit
// too many for a board that samples on it unless a pause longer than the board's gap follows.
const State kStates[] = {
    {"Idle", "idle", 0x00},
    {"ZJog", "zjog", 1U << kPcbV4Link.clock},
    {"YJog", "yjog", 1U << kPcbV4Link.data},
    {"DirectBits", "direct", kLinkMask},
    {"WalkOnBit7", "walk", 1U << kPcbV4Link.clock},
};

const Message kMessages[] = {
    {"Upload", Send::Upload},
    {"PhaseTest", Send::PhaseTest},
    {"OffAtQuit", Send::Quit},
    {"OffAtSigterm", Send::Term},
    {"WatchdogOffAfterSigkill", Send::WatchdogAfterKill},
};

port::PortRecord recordOf(const WindowRun& run) {
    std::ifstream in(run.record());
    return port::readPortRecord(in);
}

std::vector<WireMessage> wireOf(const port::PortRecord& record) {
    return readWire(port::portWrites(record), kData, kPcbV4Link);
}

std::optional<std::uint8_t> lastDataByte(const port::PortRecord& record) {
    for (auto write = record.writes.rbegin(); write != record.writes.rend(); ++write) {
        if (write->write.address == kData) {
            return write->write.value;
        }
    }
    return std::nullopt;
}

// The open message box, asked of the driver until there is one.
std::string openBox(WindowRun& run) {
    for (const auto end = Clock::now() + 5s; Clock::now() < end;) {
        run.window().send("box");
        const std::optional<std::string> line = run.window().nextLine(2s);
        if (line && *line != "box none") {
            return *line;
        }
        std::this_thread::sleep_for(20ms);
    }
    return "box none";
}

class WindowWire : public ::testing::TestWithParam<std::tuple<State, Message>> {
  protected:
    // The watchdog outlives the window; as its subreaper the test sees it end.
    void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

TEST_P(WindowWire, MessageReadsTheSameOnBothEdges) {
    const auto [state, message] = GetParam();
    WindowRun run(state.driverState);
    ASSERT_TRUE(run.ready()) << run.errors();
    const port::PortRecord before = recordOf(run);
    ASSERT_EQ(lastDataByte(before).value_or(0) & kLinkMask, state.linesLeft)
        << "the state did not leave the lines as meant";
    const std::size_t from = before.writes.size();

    std::vector<std::uint8_t> meant = kOff;
    const WireMessage* read = nullptr;
    std::vector<WireMessage> wire;
    switch (message.send) {
        case Send::Upload:
            run.window().send("upload");
            ASSERT_TRUE(run.window().waitForLine("answered", 5s));
            ASSERT_EQ(openBox(run).rfind("box A feltöltés kész!", 0), 0U) << "no upload";
            wire = wireOf(recordOf(run));
            meant = quellar::testing::kStartUpUpload;
            read = firstMessageFrom(wire, from);
            break;
        case Send::PhaseTest:
            run.window().send("coil");
            ASSERT_TRUE(run.window().waitForLine("sent", 5s));
            wire = wireOf(recordOf(run));
            meant = kPhaseTestYL1;
            read = firstMessageFrom(wire, from);
            break;
        case Send::Quit:
            run.window().send("quit");
            break;
        case Send::Term:
            ::kill(run.window().pid(), SIGTERM);
            break;
        case Send::WatchdogAfterKill:
            ::kill(run.window().pid(), SIGKILL);
            break;
    }
    if (message.send != Send::Upload && message.send != Send::PhaseTest) {
        // The off: the last message of the record once the window and its watchdog have ended.
        const Outcome outcome = run.finish(Clock::now());
        ASSERT_TRUE(outcome.status) << "the window did not end";
        ASSERT_TRUE(outcome.watchdogEnded) << "the watchdog is still running";
        wire = wireOf(outcome.record);
        read = lastMessage(wire);
    } else {
        ::kill(run.window().pid(), SIGTERM);
        ASSERT_TRUE(run.finish(Clock::now()).status) << "the window did not end";
    }
    EXPECT_TRUE(readOnBothEdges(read, meant));
    std::printf("wire-table: %-10s %-23s %s\n", state.name, message.name, described(read).c_str());
}

INSTANTIATE_TEST_SUITE_P(StatesAndMessages, WindowWire,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::ValuesIn(kMessages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The window stopped for longer than the board's gap in the middle of an upload: the board has
// dropped what it had, so the window tells the operator the transfer broke off instead of
// reporting it done, and switches the board off.
TEST(WindowWireStopped, UploadCutByAStopIsToldAndFollowedByTheOff) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    WindowRun run("idle");
    ASSERT_TRUE(run.ready()) << run.errors();
    const std::size_t from = recordOf(run).writes.size();
    run.window().send("upload");
    ASSERT_TRUE(run.window().waitForLine("answered", 5s));
    // A few bits into the eleventh of the upload's twenty bytes.
    for (const auto end = Clock::now() + 5s;
         recordOf(run).writes.size() < from + 250 && Clock::now() < end;) {
        std::this_thread::sleep_for(1ms);
    }
    ::kill(run.window().pid(), SIGSTOP);
    std::this_thread::sleep_for(1200ms);
    ::kill(run.window().pid(), SIGCONT);

    const std::string box = openBox(run);
    EXPECT_EQ(box.rfind("box Az átvitel megszakadt", 0), 0U) << box;
    run.window().send("close");
    EXPECT_TRUE(run.window().waitForLine("closed", 5s));

    // Where the stop cut the upload, and what came last after the cut.
    std::optional<std::size_t> cut;
    bool offAfterTheCut = false;
    std::string lastRead = "none";
    for (const auto end = Clock::now() + 3s; !offAfterTheCut && Clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        const port::PortRecord record = recordOf(run);
        for (std::size_t i = from + 1; !cut && i < record.writes.size(); ++i) {
            if (record.writes[i].write.time - record.writes[i - 1].write.time > 1s) {
                cut = i;
            }
        }
        const std::vector<WireMessage> wire = wireOf(record);
        const WireMessage* last = lastMessage(wire);
        lastRead = described(last);
        offAfterTheCut =
            cut && last != nullptr && last->firstWrite > *cut && readOnBothEdges(last, kOff);
    }
    ASSERT_TRUE(cut && *cut < from + 480) << "the stop did not fall inside the upload";
    EXPECT_TRUE(offAfterTheCut) << "the last message after the cut: " << lastRead;
    ::kill(run.window().pid(), SIGTERM);
    EXPECT_TRUE(run.finish(Clock::now()).status) << "the window did not end";
}

}  // namespace
}  // namespace quellar::exit_testing
