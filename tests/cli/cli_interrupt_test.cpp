#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/board/messages.h"
#include "core/port/port_record.h"
#include "core/trace/decoder.h"
#include "setup_text.h"

namespace quellar::cli::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// An upload is one idle write and 480 link writes; a case signals once the record holds
// `afterWrites` of them, and sends each further signal a few writes later. The warning and the
// closing line are told in the language of --lang.
struct InterruptCase {
    const char* name;
    std::size_t afterWrites;
    std::vector<int> signalsSent;
    const char* language = "hu";
    const char* warning = "a megkezdett átvitel végigment";
    const char* done = "A feltöltés kész! 20 bájt";
};

void PrintTo(const InterruptCase& c, std::ostream* out) {
    *out << c.name;
}

class UploadInterrupt : public CliTest, public ::testing::WithParamInterface<InterruptCase> {};

std::size_t recordedLines(const std::string& record) {
    std::ifstream in(record);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// Waits up to 5 s for the record to hold `lines` writes; how many it holds.
std::size_t waitForLines(const std::string& record, std::size_t lines) {
    for (int wait = 0; wait < 5000 && recordedLines(record) < lines; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return recordedLines(record);
}

// The bytes a PCB V4.x board at 0x378 reads from the record: what was written, not when, as a
// loaded machine may stall a write to the record file for longer than the board's message gap,
// which the timing tests of the link look after.
std::vector<std::uint8_t> linkBytesOf(const port::PortRecord& record) {
    std::vector<port::PortWrite> writes = port::portWrites(record);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i].time = std::chrono::milliseconds(i);
    }
    const trace::DecodedTrace decoded =
        trace::decodeTrace(writes, 0x378, board::pinMap(board::BoardRevision::V40));
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    return bytes;
}

TEST_P(UploadInterrupt, FinishesTheTransferIdlesTheLinesAndEndsWithTheSignalsCode) {
    const InterruptCase& test = GetParam();
    const std::string record = path("port.rec");
    const StartedTool tool = start({"upload", file("start.pwm", setupText()), "--port",
                                    "record:" + record, "--lang", test.language});
    ASSERT_GT(tool.pid, 0);
    const auto waitFor = [&record](std::size_t lines) {
        for (int wait = 0; wait < 5000 && recordedLines(record) < lines; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return recordedLines(record);
    };
    const std::size_t linesAtSignal = waitFor(test.afterWrites);
    for (std::size_t i = 0; i < test.signalsSent.size(); ++i) {
        waitFor(test.afterWrites + 3 * i);
        ::kill(tool.pid, test.signalsSent[i]);
    }
    const ToolRun result = finishTool(tool);
    ASSERT_LT(linesAtSignal, 481U) << "the upload was over before the signal";

    EXPECT_EQ(result.status, 128 + test.signalsSent.front()) << result.err;
    EXPECT_THAT(result.err, HasSubstr(test.warning));
    EXPECT_THAT(result.out, HasSubstr(test.done));

    std::ifstream in(record);
    const port::PortRecord written = port::readPortRecord(in);
    EXPECT_FALSE(written.badLine);
    // The idle write before, the whole upload, the idle write after.
    ASSERT_EQ(written.writes.size(), 482U);
    EXPECT_THAT(linkBytesOf(written), ElementsAreArray(kStartUpUpload));
    const board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    const std::uint8_t last = written.writes.back().write.value;
    EXPECT_EQ(last & ((1U << pins.LinkData) | (1U << pins.LinkClock)), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, UploadInterrupt,
    ::testing::Values(InterruptCase{"IntInTheFirstByte", 10, {SIGINT}},
                      InterruptCase{"TermHalfWay", 240, {SIGTERM}},
                      InterruptCase{"HupInTheLastTwoBytes", 440, {SIGHUP}},
                      InterruptCase{"IntThenTermAndHup", 100, {SIGINT, SIGTERM, SIGHUP}},
                      InterruptCase{"QuitHalfWay", 240, {SIGQUIT}},
                      InterruptCase{"Usr1HalfWay", 240, {SIGUSR1}},
                      InterruptCase{"AlrmHalfWay", 240, {SIGALRM}},
                      InterruptCase{"XcpuThenPwr", 240, {SIGXCPU, SIGPWR}},
                      InterruptCase{"TermInEnglish",
                                    240,
                                    {SIGTERM},
                                    "en",
                                    "quellar-cli: warning: Signal TERM interrupted the program: "
                                    "the transfer under way was finished, the lines are at rest.",
                                    "The upload is done! 20 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Started with its standard output and error closed (by cron, a service, `>&-`), the tool's
// record takes no descriptor number of theirs: the signal's warning and the closing lines are
// lost instead of written onto the lines, and the run ends as one whose output could not be
// written.
TEST_F(CliTest, WithOutputAndErrorClosedOnlyTheLinkReachesThePort) {
    const std::string record = path("port.rec");
    const StartedTool tool =
        start({"upload", file("start.pwm", setupText()), "--port", "record:" + record},
              {kClosedTarget, kClosedTarget});
    ASSERT_GT(tool.pid, 0);
    const std::size_t linesAtSignal = waitForLines(record, 240);
    ::kill(tool.pid, SIGINT);
    const ToolRun result = finishTool(tool);
    ASSERT_LT(linesAtSignal, 481U) << "the upload was over before the signal";
    EXPECT_EQ(result.status, 5);

    std::ifstream in(record);
    const port::PortRecord written = port::readPortRecord(in);
    EXPECT_FALSE(written.badLine) << "line " << *written.badLine;
    // The idle write before, the whole upload, the idle write after: every one the tool's, on
    // the data register, and none moves a line beside the link's two (the simulated registers
    // start low).
    ASSERT_EQ(written.writes.size(), 482U);
    const board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    const unsigned link = (1U << pins.LinkData) | (1U << pins.LinkClock);
    std::uint8_t level = 0;
    for (const port::RecordedWrite& recorded : written.writes) {
        EXPECT_EQ(recorded.writer, tool.pid);
        EXPECT_EQ(recorded.write.address, 0x378U);
        EXPECT_EQ((recorded.write.value ^ level) & ~link, 0U)
            << "a write of " << int{recorded.write.value} << " after " << int{level};
        level = recorded.write.value;
    }
    EXPECT_THAT(linkBytesOf(written), ElementsAreArray(kStartUpUpload));
    EXPECT_EQ(level & link, 0U);
}

// A reader of the output that went away is no reason to cut the transfer: SIGPIPE is ignored.
TEST_F(CliTest, APipeSignalChangesNothing) {
    const std::string record = path("port.rec");
    const StartedTool tool =
        start({"upload", file("start.pwm", setupText()), "--port", "record:" + record});
    ASSERT_GT(tool.pid, 0);
    for (int wait = 0; wait < 5000 && recordedLines(record) < 240; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(tool.pid, SIGPIPE);
    const ToolRun result = finishTool(tool);
    EXPECT_EQ(result.status, 0) << result.err;
    // The idle write before and the whole upload.
    std::ifstream in(record);
    EXPECT_EQ(port::readPortRecord(in).writes.size(), 481U);
}

// SIGKILL cuts the tool anywhere; its watchdog, which holds the port's lock with it, then sends
// the three off commands, and they are the last message on the port.
struct KillCase {
    const char* name;
    const char* command;
    std::size_t afterWrites;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolKilled : public CliTest, public ::testing::WithParamInterface<KillCase> {
  protected:
    void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

TEST_P(ToolKilled, ItsWatchdogSwitchesTheBoardOff) {
    const KillCase& test = GetParam();
    const std::string record = path("port.rec");
    std::vector<std::string> args{test.command};
    if (std::string_view(test.command) == "upload") {
        args.push_back(file("start.pwm", setupText()));
    }
    args.insert(args.end(), {"--port", "record:" + record});
    const StartedTool tool = start(args);
    ASSERT_GT(tool.pid, 0);
    for (int wait = 0; wait < 5000 && recordedLines(record) < test.afterWrites; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::ifstream children("/proc/" + std::to_string(tool.pid) + "/task/" +
                           std::to_string(tool.pid) + "/children");
    pid_t watchdog = 0;
    children >> watchdog;
    ASSERT_GT(watchdog, 0) << "no watchdog";
    const auto wayOut = std::chrono::steady_clock::now();
    ::kill(tool.pid, SIGKILL);
    const ToolRun result = finishTool(tool);
    EXPECT_EQ(result.status, 128 + SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(watchdog, &status, 0), watchdog);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(record);
    const port::PortRecord written = port::readPortRecord(in);
    const std::size_t offWrites = 9 * 8 * 3;
    ASSERT_GT(written.writes.size(), offWrites);
    std::vector<port::PortWrite> tail;
    for (std::size_t i = written.writes.size() - offWrites; i < written.writes.size(); ++i) {
        EXPECT_EQ(written.writes[i].writer, watchdog);
        tail.push_back(written.writes[i].write);
        tail.back().time = std::chrono::milliseconds(i);
    }
    const trace::DecodedTrace decoded =
        trace::decodeTrace(tail, 0x378, board::pinMap(board::BoardRevision::V40));
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    EXPECT_THAT(bytes, ElementsAreArray(board::shutdownCommands()));
    const std::chrono::nanoseconds afterKill =
        written.writes.back().write.time - wayOut.time_since_epoch();
    std::printf("cli-kill-table: %-26s last off byte %7.1f ms after SIGKILL\n", test.name,
                std::chrono::duration<double, std::milli>(afterKill).count());
}

INSTANTIATE_TEST_SUITE_P(Points, ToolKilled,
                         ::testing::Values(KillCase{"OffInTheFirstByte", "off", 10},
                                           KillCase{"OffHalfWay", "off", 110},
                                           KillCase{"UploadHalfWay", "upload", 240},
                                           KillCase{"UploadInTheLastByte", "upload", 470}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::cli::testing
