// A PC-Link message cut by a pause: a stalled process or a suspend between two of its writes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/board/messages.h"
#include "core/board/protocol.h"
#include "core/i18n/language.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/pclink.h"
#include "core/pclink/transfer.h"
#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"
#include "pausing_port.h"

namespace quellar::pclink {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kData = 0x378;

using testing::PausingPort;

// One pause and its expected outcome. The case is handed the clock itself, so it can choose
// between time that the monotonic clock counts and a suspend.
struct CutCase {
    std::string name;
    std::function<void(timing::FakeClock&)> pause;
    std::optional<std::chrono::nanoseconds> cut;  // the pause told, none when the message is whole
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages, in place
// of the raw bytes of the struct.
void PrintTo(const CutCase& cutCase, std::ostream* out) {
    *out << cutCase.name;
}

class MessageCutBy : public ::testing::TestWithParam<CutCase> {};

// The pause falls before write 1 + 30 (write 0 idles the lines): in byte 1, as its third bit's
// data is set.
TEST_P(MessageCutBy, EndsTheMessageAtThePauseAndTellsWhere) {
    timing::FakeClock clock;
    // A byte takes 24 writes, three to a bit. After the idling write 0, byte 0 is writes 1 to 24
    // and byte 1 starts at 25, so write 31 opens its third bit.
    trace::RecordingPort port(
        std::make_unique<PausingPort>(31, [&clock] { GetParam().pause(clock); }), clock);
    port.setRecording(true);
    PcLink link(port, clock, board::pinMap(board::BoardRevision::V40),
                [] { return std::optional<std::uint32_t>(kData); });
    const auto upload = board::uploadStream(board::UploadValues{});
    std::vector<std::size_t> sent;
    const SendStatus status = sendOnTimingThread(
        link, upload, {}, {.afterByte = [&](std::size_t i) { sent.push_back(i); }});

    // A pause that is short enough leaves no trace in the result: every byte is reported and no
    // cut is recorded. The checks after this branch hold only for a cut message.
    if (!GetParam().cut) {
        EXPECT_EQ(status, SendStatus::Sent);
        EXPECT_FALSE(link.cut());
        EXPECT_EQ(sent.size(), upload.size());
        return;
    }
    EXPECT_EQ(status, SendStatus::Cut);
    ASSERT_TRUE(link.cut());
    // The index counts from 0; the warning text counts from 1.
    EXPECT_EQ(link.cut()->byte, 1U);
    // The pause, plus the phase that was being held when it began.
    EXPECT_EQ(link.cut()->pause, *GetParam().cut + board::kPhase);
    // The late write is the last: the rest would read as a message of its own.
    EXPECT_EQ(port.trace().size(), 32U);
    // afterByte runs only for a byte that went out in full, so byte 1 is missing.
    EXPECT_EQ(sent, (std::vector<std::size_t>{0}));
}

// The cut is judged on the whole gap between two writes, the held phase included. In the last case
// the gap is (kByteGap - kPhase) + kPhase, exactly kByteGap, and that still passes.
INSTANTIATE_TEST_SUITE_P(
    Pauses, MessageCutBy,
    ::testing::Values(
        CutCase{"StoppedProcess", [](timing::FakeClock& clock) { clock.advance(1s); }, 1s},
        // The monotonic clock stands still through a suspend; the board's wait does not.
        CutCase{"Suspend", [](timing::FakeClock& clock) { clock.suspend(2s); }, 2s},
        CutCase{"JustUnderTheBoardsPause",
                [](timing::FakeClock& clock) { clock.advance(board::kByteGap - board::kPhase); },
                std::nullopt}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(MessageCut, TheNextMessageIsWholeAgain) {
    timing::FakeClock clock;
    trace::RecordingPort port(std::make_unique<PausingPort>(10, [&clock] { clock.advance(1s); }),
                              clock);
    PcLink link(port, clock, board::pinMap(board::BoardRevision::V40),
                [] { return std::optional<std::uint32_t>(kData); });
    // Write 10 opens the fourth bit of byte 0, so this message breaks off early.
    ASSERT_EQ(link.send(board::shutdownCommands()), SendStatus::Cut);
    EXPECT_EQ(link.send(board::shutdownCommands()), SendStatus::Sent);
    // A whole send clears the cut recorded by the send before it.
    EXPECT_FALSE(link.cut());
}

struct WarningCase {
    std::string name;
    MessageKind kind;
    OffAgain off;
    // Fragments that must each occur somewhere in the warning, in whatever order.
    std::vector<std::string> told;
};

void PrintTo(const WarningCase& warningCase, std::ostream* out) {
    *out << warningCase.name;
}

class CutWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CutWarning, NamesTheByteThePauseAndWhatFollowed) {
    i18n::setLanguage(i18n::Language::Hungarian);
    // Byte index 4 is told as the 5th, and the pause of 1203.4 ms as 1203 ms.
    const std::string text =
        cutWarning(GetParam().kind, {.byte = 4, .pause = 1203ms + 400us}, GetParam().off, "\n");
    // rfind from position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(text.rfind("Az átvitel megszakadt: a(z) 5. bájt közben 1203 ms szünet volt", 0), 0U)
        << text;
    for (const std::string& part : GetParam().told) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    // Two separators make three lines, whatever the kind of message and the outcome of switching
    // off.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CutWarning,
    ::testing::Values(
        WarningCase{"UploadOffWhole", MessageKind::Upload, {}, {"PC-Setup módban", "újra elment"}},
        WarningCase{"CommandOffCut",
                    MessageKind::Command,
                    {.reached = false, .cut = MessageCut{2, 15ms}},
                    {"A parancs nem jutott el", "3. bájt közben 15 ms", "tápellátását"}},
        WarningCase{"CommandOffRefused",
                    MessageKind::Command,
                    {.reached = false, .cut = std::nullopt},
                    {"nem jutott el a portra", "tápellátását"}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

TEST(CutWarning, SpeaksEnglish) {
    i18n::setLanguage(i18n::Language::English);
    // No separator is passed, and the last check shows that the default is a carriage return and
    // line feed.
    const std::string text = cutWarning(MessageKind::Upload, {.byte = 0, .pause = 20ms}, {});
    // The language outlives the test, so it is set back for those that run later in the same
    // process.
    i18n::setLanguage(i18n::Language::Hungarian);
    EXPECT_EQ(text.rfind("The transfer was cut: a pause of 20 ms in byte 1", 0), 0U) << text;
    EXPECT_NE(text.find("\r\nThe upload did not reach the board"), std::string::npos) << text;
}

}  // namespace
}  // namespace quellar::pclink
