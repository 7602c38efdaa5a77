#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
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

// The real window on the recording port with its watchdog killed under it, or never started.
// The window tells an unexpected death in one notice that does not block it (named
// "WatchdogNotice", the count of deaths in its text from the second on), starts a new watchdog,
// and goes on: a transfer under way goes out whole, the load test can be stopped while the notice
// is open, and a SIGTERM or a quit waits for the transfer and then sends the off, the last
// message on the wire, from the window itself. A watchdog that cannot be started is told on the
// error output and in a notice, and the window works on without one. The board's view is read
// from the record's writes by the independent wire reader.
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
const std::vector<std::uint8_t> kPhaseTestYL1{110, 0, 16, 110, 0, 1};
// The off of all three axes: the window's at its end, and the load test's stop.
const std::vector<std::uint8_t> kOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

constexpr const char* kDeathNotice = "A Quellar őrfolyamata váratlanul leállt";
constexpr const char* kNoWatchdogNotice = "A Quellar őrfolyamata nem indítható";

// Generous: a loaded machine is slow, and a window that misses one fails with the step named.
constexpr auto kStepLimit = 10s;
constexpr auto kEndLimit = 20s;
// An end that came later than this after the SIGTERM waited for something that never came.
constexpr auto kPromptEnd = 10s;

port::PortRecord recordOf(const WindowRun& run) {
    std::ifstream in(run.record());
    return port::readPortRecord(in);
}

std::vector<WireMessage> wireOf(const port::PortRecord& record) {
    return readWire(port::portWrites(record), kData, kPcbV4Link);
}

std::string nameOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// A watchdog of the window that runs and listens (it takes its name once started up), other
// than `other`; 0 if none comes within the limit.
pid_t watchdogOtherThan(pid_t window, pid_t other) {
    for (const auto end = Clock::now() + kStepLimit; Clock::now() < end;
         std::this_thread::sleep_for(1ms)) {
        for (const pid_t child : childrenOf(window)) {
            if (child != other && runs(child) && nameOf(child) == "quellar-watch") {
                return child;
            }
        }
    }
    return 0;
}

// The driver's answer to `command`: its next line that starts with `word`, a late answer to an
// earlier question skipped; "no answer" after `limit`.
std::string answer(WindowRun& run, const std::string& command, const std::string& word,
                   std::chrono::milliseconds limit = kStepLimit) {
    run.window().send(command);
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        const std::optional<std::string> line = run.window().nextLine(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
        if (!line) {
            break;
        }
        if (line->rfind(word, 0) == 0) {
            return *line;
        }
    }
    return "no answer";
}

// The driver's "notice" line, asked again until `wanted` holds for it or the limit has passed;
// the last line it gave.
template <typename Wanted>
std::string noticeWhen(WindowRun& run, Wanted wanted) {
    std::string line = "no answer";
    for (const auto end = Clock::now() + kStepLimit; Clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        line = answer(run, "notice", "notice", 2s);
        if (wanted(line)) {
            break;
        }
    }
    return line;
}

// How many notices the line counts, and its text.
struct Notice {
    int count = -1;
    std::string text;
};

Notice noticeIn(const std::string& line) {
    Notice notice;
    if (std::sscanf(line.c_str(), "notice %d", &notice.count) != 1) {
        return {};
    }
    const std::size_t text = line.find(' ', 7);
    notice.text = text == std::string::npos ? "" : line.substr(text + 1);
    return notice;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The watchdogs the window left behind come to the test as its subreaper; all are collected.
bool collectOrphans(std::chrono::milliseconds limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        const pid_t ended = ::waitpid(-1, nullptr, WNOHANG);
        if (ended < 0 && errno == ECHILD) {
            return true;
        }
        if (ended == 0) {
            std::this_thread::sleep_for(5ms);
        }
    }
    return false;
}

class WindowWatchdog : public ::testing::Test {
  protected:
    void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

    // SIGTERM, then the window's own end: it exits by itself, long before the limit. The time
    // from the signal to the end is printed.
    void terminate(WindowRun& run, const char* name) {
        const auto sent = Clock::now();
        // After a quit the window may have ended already.
        const bool endedBefore = run.window().waitForEnd(0ms).has_value();
        if (!endedBefore) {
            ::kill(run.window().pid(), SIGTERM);
        }
        const std::optional<int> status = run.window().waitForEnd(kEndLimit);
        const auto took = Clock::now() - sent;
        ASSERT_TRUE(status) << "the window did not end within " << kEndLimit.count()
                            << " s of SIGTERM\n"
                            << run.errors();
        if (endedBefore) {
            std::printf(
                "watchdog-table: %-22s the window had ended before SIGTERM, wait status "
                "%d\n",
                name, *status);
        } else {
            std::printf(
                "watchdog-table: %-22s the end came %7.1f ms after SIGTERM, wait status %d\n", name,
                milliseconds(took), *status);
        }
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "wait status " << *status << "\n"
            << run.errors();
        EXPECT_LT(took, kPromptEnd) << "the end waited for a timeout";
        EXPECT_TRUE(collectOrphans(5s)) << "a watchdog is still running";
    }

    // The last message on the wire is the off, from the window itself, and after `after`.
    static void expectTheOffLast(const port::PortRecord& record, pid_t window,
                                 const WireMessage* after) {
        const std::vector<WireMessage> wire = wireOf(record);
        const WireMessage* last = lastMessage(wire);
        ASSERT_TRUE(readOnBothEdges(last, kOff));
        EXPECT_EQ(record.writes[last->firstWrite].writer, window) << "the off is not the window's";
        if (after != nullptr) {
            EXPECT_GT(last->firstWrite, after->lastWrite) << described(after);
        }
    }
};

enum class Transfer { Upload, PhaseTest, OffAtQuit };

struct KilledDuring {
    const char* name;
    Transfer transfer;
    const char* command;
    std::chrono::milliseconds killAfter;  // from the transfer's start
};

void PrintTo(const KilledDuring& c, std::ostream* out) {
    *out << c.name;
}

class WatchdogKilledDuring : public WindowWatchdog,
                             public ::testing::WithParamInterface<KilledDuring> {};

TEST_P(WatchdogKilledDuring, TheTransferGoesOnAndTheOffComesLast) {
    const KilledDuring& test = GetParam();
    WindowRun run("idle");
    ASSERT_TRUE(run.ready()) << run.errors();
    const pid_t window = run.window().pid();
    const std::size_t from = recordOf(run).writes.size();

    run.window().send(test.command);
    if (test.transfer == Transfer::Upload) {
        // Answered: the upload starts.
        ASSERT_TRUE(run.window().waitForLine("answered", kStepLimit)) << run.errors();
    }
    std::this_thread::sleep_for(test.killAfter);
    const pid_t killed = run.watchdog();
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    const auto killedAt = Clock::now();

    if (test.transfer != Transfer::OffAtQuit) {
        // The window still runs: the death is told in a notice, which Return closes.
        const std::string told =
            noticeWhen(run, [](const std::string& line) { return noticeIn(line).count >= 1; });
        const Notice notice = noticeIn(told);
        EXPECT_GE(notice.count, 1) << told;
        EXPECT_TRUE(startsWith(notice.text, kDeathNotice)) << told;
        std::printf("watchdog-table: %-22s notice %.1f ms after the kill: %s\n", test.name,
                    milliseconds(Clock::now() - killedAt), told.c_str());
        EXPECT_EQ(answer(run, "enter", "entered"), "entered");
        const std::string afterEnter =
            noticeWhen(run, [](const std::string& line) { return line == "notice 0"; });
        EXPECT_EQ(afterEnter, "notice 0") << "Return did not close the notice";
        const pid_t replaced = watchdogOtherThan(window, killed);
        EXPECT_NE(replaced, 0) << "the killed watchdog was not replaced";
    }
    std::this_thread::sleep_until(std::max(killedAt + 1s, Clock::now()));
    terminate(run, test.name);
    if (HasFatalFailure()) {
        return;
    }

    const port::PortRecord record = recordOf(run);
    const std::vector<WireMessage> wire = wireOf(record);
    const WireMessage* sent = nullptr;
    if (test.transfer == Transfer::Upload) {
        sent = firstMessageFrom(wire, from);
        EXPECT_TRUE(readOnBothEdges(sent, quellar::testing::kStartUpUpload)) << "the upload";
    } else if (test.transfer == Transfer::PhaseTest) {
        sent = firstMessageFrom(wire, from);
        EXPECT_TRUE(readOnBothEdges(sent, kPhaseTestYL1)) << "the phase test";
    }
    expectTheOffLast(record, window, sent);
    std::printf("watchdog-table: %-22s last message %s\n", test.name,
                described(lastMessage(wire)).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, WatchdogKilledDuring,
    ::testing::Values(KilledDuring{"Upload", Transfer::Upload, "upload", 150ms},
                      KilledDuring{"PhaseTest", Transfer::PhaseTest, "coil", 50ms},
                      KilledDuring{"OffAtQuit", Transfer::OffAtQuit, "quit", 0ms}),
    [](const ::testing::TestParamInfo<KilledDuring>& info) { return info.param.name; });

// Thirty deaths while the load test holds coils energised: one notice, counting them, and the
// stop still reaches the board while it is open.
TEST_F(WindowWatchdog, ThirtyDeathsDuringTheLoadTestAreOneNoticeAndTheStopWorks) {
    constexpr int kKills = 30;
    WindowRun run("idle");
    ASSERT_TRUE(run.ready()) << run.errors();
    const pid_t window = run.window().pid();
    ASSERT_EQ(answer(run, "load", "loaded"), "loaded");

    pid_t watchdog = run.watchdog();
    std::chrono::nanoseconds longest{0};
    const auto started = Clock::now();
    for (int kill = 1; kill <= kKills; ++kill) {
        ASSERT_EQ(::kill(watchdog, SIGKILL), 0) << "kill " << kill;
        const auto killedAt = Clock::now();
        const pid_t next = watchdogOtherThan(window, watchdog);
        ASSERT_NE(next, 0) << "no new watchdog after kill " << kill << "\n" << run.errors();
        longest = std::max(longest, Clock::now() - killedAt);
        watchdog = next;
    }
    std::printf("watchdog-table: %-22s %d watchdogs replaced in %.1f ms, the slowest %.1f ms\n",
                "LoadTest", kKills, milliseconds(Clock::now() - started), milliseconds(longest));

    const std::string told = noticeWhen(run, [](const std::string& line) {
        return line.find(std::to_string(kKills)) != std::string::npos;
    });
    const Notice notice = noticeIn(told);
    EXPECT_EQ(notice.count, 1) << told;
    EXPECT_TRUE(startsWith(notice.text, kDeathNotice)) << told;
    EXPECT_NE(notice.text.find(std::to_string(kKills)), std::string::npos) << told;
    std::printf("watchdog-table: %-22s %s\n", "LoadTest", told.c_str());

    const std::size_t from = recordOf(run).writes.size();
    EXPECT_EQ(answer(run, "stop", "stopped"), "stopped");
    std::string lastRead = "none";
    bool stopped = false;
    for (const auto end = Clock::now() + kStepLimit; !stopped && Clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        const port::PortRecord record = recordOf(run);
        const std::vector<WireMessage> wire = wireOf(record);
        const WireMessage* last = lastMessage(wire);
        lastRead = described(last);
        stopped = last != nullptr && last->firstWrite >= from && readOnBothEdges(last, kOff) &&
                  record.writes[last->firstWrite].writer == window;
    }
    EXPECT_TRUE(stopped) << "the stop's off did not reach the board; the last message: "
                         << lastRead;
    terminate(run, "LoadTest");
    if (!HasFatalFailure()) {
        expectTheOffLast(recordOf(run), window, nullptr);
    }
}

// No watchdog can be started: the window says so, on the error output and in a notice, and works
// on; an upload goes out, and SIGTERM ends it with the off.
TEST_F(WindowWatchdog, AWatchdogThatCannotStartIsToldAndTheWindowWorksOn) {
    WindowRun run("idle", {}, {}, std::nullopt, [] { return true; }, std::nullopt,
                  {{"QUELLAR_TEST_NO_WATCHDOG", "1"}});
    ASSERT_TRUE(run.shownInItsState()) << run.errors();
    const pid_t window = run.window().pid();
    EXPECT_EQ(run.refreshWatchdog(), 0) << "a watchdog started after all";

    bool toldOnStderr = false;
    for (const auto end = Clock::now() + kStepLimit; !toldOnStderr && Clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        toldOnStderr = run.errors().find(kNoWatchdogNotice) != std::string::npos;
    }
    EXPECT_TRUE(toldOnStderr) << "the error output: " << run.errors();
    const std::string told = noticeWhen(run, [](const std::string& line) {
        return startsWith(noticeIn(line).text, kNoWatchdogNotice);
    });
    EXPECT_GE(noticeIn(told).count, 1) << told;
    EXPECT_TRUE(startsWith(noticeIn(told).text, kNoWatchdogNotice)) << told;

    const std::size_t from = recordOf(run).writes.size();
    run.window().send("upload");
    ASSERT_TRUE(run.window().waitForLine("answered", kStepLimit)) << run.errors();
    bool uploaded = false;
    std::string read = "none";
    for (const auto end = Clock::now() + kStepLimit; !uploaded && Clock::now() < end;
         std::this_thread::sleep_for(20ms)) {
        const std::vector<WireMessage> wire = wireOf(recordOf(run));
        const WireMessage* message = firstMessageFrom(wire, from);
        read = described(message);
        uploaded = readOnBothEdges(message, quellar::testing::kStartUpUpload);
    }
    EXPECT_TRUE(uploaded) << "the upload did not go out; read: " << read;

    terminate(run, "NoWatchdog");
    if (!HasFatalFailure()) {
        expectTheOffLast(recordOf(run), window, nullptr);
    }
}

}  // namespace
}  // namespace quellar::exit_testing
