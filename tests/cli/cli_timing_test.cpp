/*
 * Runs the tool's timing command for one second and holds its report and exit code to each other,
 * then gives it figures outside the allowed ranges and expects a refusal. The good runs accept
 * status 0 or 1, because the verdict varies with the machine; the first test works that verdict
 * out again from the printed lines. Status 1 also stands for a usage error, so the refusals are
 * told apart by their error text and an empty standard output.
 */
#include <regex>
#include <string>

#include "cli_fixture.h"

namespace quellar::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Putting a newline before `start` ties the match to the beginning of a line, so the very first
// line of `text` is never counted: "b\nb\nb" gives 2 for "b".
int lineCount(const std::string& text, const std::string& start) {
    int count = 0;
    for (std::size_t at = text.find("\n" + start); at != std::string::npos;
         at = text.find("\n" + start, at + 1)) {
        ++count;
    }
    return count;
}

// The first line of `text` that starts with `start`, without its end of line; empty if none.
std::string lineStarting(const std::string& text, const std::string& start) {
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find('\n', at + 1);
    // Leaves out the newline on both sides: for "x\nab\ny" and "a", `at` is 1 and `end` is 4, so
    // substr(2, 2) gives "ab".
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// The verdict depends on this machine, so the test holds the output to its shape and the exit
// code to the verdict it prints; the rule itself is tested in the core.
TEST_F(CliTest, TimingPrintsTheFiguresTheHistogramAndAnExitCodeThatFollowsTheVerdict) {
    const ToolRun result = run({"timing", "--seconds", "1"});
    ASSERT_TRUE(result.status == 0 || result.status == 1) << result.status << result.err;
    // MatchesRegex has to match the whole output, so the tail of the pattern takes in the lines
    // after the first.
    EXPECT_THAT(result.out, MatchesRegex("Gép: [0-9]+ mag, átlagos terhelés a mérés előtt: "
                                         "[0-9.]+ [0-9.]+ [0-9.]+; 0 foglaló szál(.|\n)*"));
    EXPECT_THAT(result.out, HasSubstr("\nIdőzítés ellenőrzése: "));
    EXPECT_THAT(result.out, HasSubstr("\nFeltöltés (20 bájt): várhatóan "));
    for (const char* interval : {"  1 ms (1000 lépés/s): ", "  2 ms (500 lépés/s): ",
                                 "  3 ms (333 lépés/s): ", "  4 ms (250 lépés/s): "}) {
        EXPECT_EQ(lineCount(result.out, interval), 1) << interval;
    }
    EXPECT_THAT(result.out, HasSubstr("\nIdőzítés: "));
    EXPECT_EQ(lineCount(result.out, "  < 1 µs "), 1);
    EXPECT_EQ(lineCount(result.out, "  ≥ 10 ms "), 1);

    // The match holds iterators into result.out, not copies, so it may only be used while `result`
    // lives.
    const std::smatch upload = [&] {
        std::smatch found;
        std::regex_search(result.out, found, std::regex("várhatóan ([0-9.]+) ms"));
        return found;
    }();
    // A failed search leaves size 0; a match gives the whole text and one group. Without this
    // stop, std::stod would throw on an empty string.
    ASSERT_EQ(upload.size(), 2U);
    const double total = std::stod(upload[1].str());
    const std::string oneMillisecond = lineStarting(result.out, "  1 ms (1000 lépés/s): ");
    // A missing line comes back empty and so counts as not held.
    const bool oneMillisecondHeld = oneMillisecond.ends_with(": tartja");
    // The limit works out at 484.8: a total of 484.5 with the 1 ms line held means status 0, while
    // 485 means status 1 whatever that line says.
    const bool fit = total <= 480 * 1.01 && oneMillisecondHeld;
    EXPECT_EQ(result.status, fit ? 0 : 1) << result.out;
    EXPECT_EQ(result.out.find("Ez a gép meghajtja") != std::string::npos ||
                  result.out.find("Ez a gép most meghajtja") != std::string::npos,
              fit);
}

TEST_F(CliTest, TimingRunsItsBusyThreadsAndSpeaksEnglish) {
    const ToolRun result = run({"timing", "--seconds", "1", "--load", "2", "--lang", "en"});
    ASSERT_TRUE(result.status == 0 || result.status == 1) << result.err;
    EXPECT_THAT(result.out, HasSubstr("; 2 busy threads during the check"));
    EXPECT_THAT(result.out, HasSubstr("\nUpload (20 bytes): expected "));
    EXPECT_THAT(result.out, HasSubstr("  1 ms (1000 steps/s): "));
}

struct BadTiming {
    std::string name;
    std::vector<std::string> args;
    std::string says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const BadTiming& c, std::ostream* out) {
    *out << c.name;
}

class TimingUsage : public CliTest, public ::testing::WithParamInterface<BadTiming> {};

TEST_P(TimingUsage, IsRefusedBeforeAnythingRuns) {
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("hibás használat: " + GetParam().says));
    EXPECT_EQ(result.out, "");
}

// 0 and 301 lie just outside 1..300, and -1 just below 0..1024. The "-1" also has to be taken as
// the value of --load, not as another option, to get this message.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingUsage,
    ::testing::Values(BadTiming{"NoSeconds",
                                {"timing", "--seconds", "0"},
                                "--seconds: érvénytelen szám: \"0\"; 1..300 közötti egész lehet"},
                      BadTiming{"TooManySeconds",
                                {"timing", "--seconds", "301"},
                                "--seconds: érvénytelen szám: \"301\""},
                      BadTiming{"SecondsNotANumber",
                                {"timing", "--seconds", "tíz"},
                                "--seconds: érvénytelen szám: \"tíz\""},
                      BadTiming{"NegativeLoad",
                                {"timing", "--load", "-1"},
                                "--load: érvénytelen szám: \"-1\"; 0..1024 közötti egész lehet"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::cli::testing
