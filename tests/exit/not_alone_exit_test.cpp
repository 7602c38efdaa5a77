#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "exit_rig.h"
#include "window_process.h"

// The window in the load test (about 166 % supply load), ended where it is not alone: its whole
// process group or session killed, its watchdog killed or stopped first, the `LPT` address
// changed under the running test, a second copy on the same port. Whatever the case, the last
// message to every address that was energised is the three coil-off commands.
namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;

enum class Way {
    GroupKilled,            // kill -9 -- -PGID
    SessionKilled,          // SIGKILL to every process of the session
    SessionTermThenKilled,  // SIGTERM to the session, SIGKILL 0.1 s later
    WatchdogKilledFirst,    // the watchdog killed, then the window
    WatchdogStopped,        // the watchdog stopped (SIGSTOP), then SIGTERM to the window
    StoppedThenKilled,      // the watchdog stopped, the window killed, the watchdog continued
    LptSwitchedThenTerm,    // `LPT` moved to &H278 in the load test, then SIGTERM
    LptSwitchedThenKilled,  // the same, then SIGKILL
    SecondCopyThenKilled,   // a second window on the same record, then the first killed
};

struct Case {
    const char* name;
    Way way;
    bool windowActs;  // the window's own off is the last; else its watchdog's
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"GroupKilled", Way::GroupKilled, false},
    {"SessionKilled", Way::SessionKilled, false},
    {"SessionTermThenKilled", Way::SessionTermThenKilled, false},
    {"WatchdogKilledFirst", Way::WatchdogKilledFirst, false},
    {"WatchdogStopped", Way::WatchdogStopped, true},
    {"WatchdogStoppedWindowKilled", Way::StoppedThenKilled, false},
    {"LptSwitchedThenTerm", Way::LptSwitchedThenTerm, true},
    {"LptSwitchedThenKilled", Way::LptSwitchedThenKilled, false},
    {"SecondCopyThenKilled", Way::SecondCopyThenKilled, false},
};

void killSession(pid_t session, int signal) {
    for (const pid_t member : sessionMembers(session)) {
        ::kill(member, signal);
    }
}

// The data-register addresses of the standard `LPT` items that the record shows written.
std::set<std::uint32_t> energised(const port::PortRecord& record) {
    std::set<std::uint32_t> addresses;
    for (const port::RecordedWrite& write : record.writes) {
        if (write.write.address == 0x378 || write.write.address == 0x278 ||
            write.write.address == 0x3BC) {
            addresses.insert(write.write.address);
        }
    }
    return addresses;
}

class NotAlone : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

TEST_P(NotAlone, TheLastMessageToEveryEnergisedAddressIsTheOff) {
    const Case& test = GetParam();
    WindowRun run("load");
    ASSERT_TRUE(run.ready()) << run.errors();
    const pid_t window = run.window().pid();
    std::optional<WindowRun> second;
    Clock::time_point wayOut = Clock::now();
    switch (test.way) {
        case Way::GroupKilled:
            ::kill(-::getpgid(window), SIGKILL);
            break;
        case Way::SessionKilled:
            killSession(::getsid(window), SIGKILL);
            break;
        case Way::SessionTermThenKilled:
            killSession(::getsid(window), SIGTERM);
            std::this_thread::sleep_for(100ms);
            killSession(::getsid(window), SIGKILL);
            break;
        case Way::WatchdogKilledFirst: {
            const pid_t first = run.watchdog();
            ::kill(first, SIGKILL);
            for (int wait = 0;
                 wait < 5000 && (run.refreshWatchdog() == first || run.watchdog() == 0); ++wait) {
                std::this_thread::sleep_for(1ms);
            }
            ASSERT_NE(run.watchdog(), first) << "no new watchdog";
            ASSERT_NE(run.watchdog(), 0) << "no new watchdog";
            // Its first messages: given the moment a start takes.
            std::this_thread::sleep_for(300ms);
            EXPECT_THAT(run.errors(), ::testing::HasSubstr("őrfolyamata váratlanul leállt"));
            wayOut = Clock::now();
            ::kill(window, SIGKILL);
            break;
        }
        case Way::WatchdogStopped:
            ::kill(run.watchdog(), SIGSTOP);
            wayOut = Clock::now();
            ::kill(window, SIGTERM);
            break;
        case Way::StoppedThenKilled: {
            // A stopped watchdog cannot act: the off waits until it is continued.
            const pid_t watchdog = run.watchdog();
            ::kill(watchdog, SIGSTOP);
            wayOut = Clock::now();
            ::kill(window, SIGKILL);
            ASSERT_TRUE(run.window().waitForEnd(kEndLimit));
            std::this_thread::sleep_for(500ms);
            std::ifstream in(run.record());
            const port::PortRecord meanwhile = port::readPortRecord(in);
            ASSERT_FALSE(meanwhile.writes.empty());
            EXPECT_NE(meanwhile.writes.back().writer, watchdog) << "a stopped watchdog wrote";
            ::kill(watchdog, SIGCONT);
            break;
        }
        case Way::LptSwitchedThenTerm:
        case Way::LptSwitchedThenKilled:
            run.window().send("lpt 1");
            ASSERT_TRUE(run.window().waitForLine("switched", kStartLimit)) << run.errors();
            wayOut = Clock::now();
            ::kill(window, test.way == Way::LptSwitchedThenTerm ? SIGTERM : SIGKILL);
            break;
        case Way::SecondCopyThenKilled:
            second.emplace("idle", Display{}, std::vector<std::string>{}, run.record());
            ASSERT_TRUE(second->ready()) << second->errors();
            // It says who holds the port, and runs on the simulated port.
            EXPECT_THAT(second->errors(),
                        ::testing::HasSubstr("folyamat: " + std::to_string(window)));
            wayOut = Clock::now();
            ::kill(window, SIGKILL);
            break;
    }
    const Outcome outcome = run.finish(wayOut);
    ASSERT_TRUE(outcome.status) << "the window did not end";
    EXPECT_TRUE(outcome.watchdogEnded) << "the watchdog is still running";
    if (test.windowActs) {
        EXPECT_TRUE(WIFEXITED(*outcome.status) && WEXITSTATUS(*outcome.status) == 0)
            << run.errors();
    }
    EXPECT_FALSE(outcome.record.badLine);
    // The record was continued, never started anew: the load test's writes are all there.
    ASSERT_FALSE(outcome.record.writes.empty());
    EXPECT_EQ(outcome.record.writes.front().writer, outcome.window);

    const std::set<std::uint32_t> addresses = energised(outcome.record);
    ASSERT_FALSE(addresses.empty());
    if (test.way == Way::LptSwitchedThenTerm || test.way == Way::LptSwitchedThenKilled) {
        EXPECT_EQ(addresses, (std::set<std::uint32_t>{0x278, 0x378}));
        // The switch itself ended with the off at the old address, before the way out.
        std::vector<port::RecordedWrite> before;
        for (const port::RecordedWrite& write : outcome.record.writes) {
            if (write.write.address == 0x378 && write.write.time < sinceBoot(wayOut)) {
                before.push_back(write);
            }
        }
        ASSERT_GE(before.size(), kOffWrites);
        std::vector<std::uint8_t> bytes;
        for (const trace::LinkByte& byte :
             retimed(std::span(before).last(kOffWrites), 0x378).bytes) {
            bytes.push_back(byte.value);
        }
        EXPECT_THAT(bytes, ::testing::ElementsAreArray(board::shutdownCommands()));
    }
    for (const std::uint32_t address : addresses) {
        std::vector<port::RecordedWrite> at;
        for (const port::RecordedWrite& write : outcome.record.writes) {
            if (write.write.address == address) {
                at.push_back(write);
            }
            // Nothing of the second copy reaches the record.
            EXPECT_TRUE(write.writer == outcome.window || write.writer == outcome.watchdog)
                << "writer " << write.writer;
        }
        ASSERT_GE(at.size(), kOffWrites) << address;
        const auto tail = std::span(at).last(kOffWrites);
        const trace::DecodedTrace received = retimed(tail, address);
        std::vector<std::uint8_t> bytes;
        for (const trace::LinkByte& byte : received.bytes) {
            bytes.push_back(byte.value);
        }
        EXPECT_THAT(bytes, ::testing::ElementsAreArray(board::shutdownCommands())) << address;
        const pid_t sender = tail.front().writer;
        EXPECT_EQ(sender, test.windowActs ? outcome.window : outcome.watchdog) << address;
        std::printf(
            "not-alone-table: %-22s 0x%03X off sent by %-8s last off byte %7.1f ms after "
            "the way out\n",
            test.name, address, sender == outcome.window ? "window" : "watchdog",
            milliseconds(tail.back().write.time - sinceBoot(wayOut)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAlone, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::exit_testing
