#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/port/port_record.h"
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
    // What was written, not when: a loaded machine may stall a write to the record file for
    // longer than the board's message gap, which the timing tests of the link look after.
    std::vector<port::PortWrite> writes = port::portWrites(written);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        writes[i].time = std::chrono::milliseconds(i);
    }
    const board::PinMap pins = board::pinMap(board::BoardRevision::V40);
    const trace::DecodedTrace decoded = trace::decodeTrace(writes, 0x378, pins);
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    EXPECT_THAT(bytes, ElementsAreArray(kStartUpUpload));
    const std::uint8_t last = written.writes.back().write.value;
    EXPECT_EQ(last & ((1U << pins.LinkData) | (1U << pins.LinkClock)), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, UploadInterrupt,
    ::testing::Values(InterruptCase{"IntInTheFirstByte", 10, {SIGINT}},
                      InterruptCase{"TermHalfWay", 240, {SIGTERM}},
                      InterruptCase{"HupInTheLastTwoBytes", 440, {SIGHUP}},
                      InterruptCase{"IntThenTermAndHup", 100, {SIGINT, SIGTERM, SIGHUP}},
                      InterruptCase{"TermInEnglish",
                                    240,
                                    {SIGTERM},
                                    "en",
                                    "quellar-cli: warning: Signal TERM interrupted the program: "
                                    "the transfer under way was finished, the lines are at rest.",
                                    "The upload is done! 20 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::cli::testing
