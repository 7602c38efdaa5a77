/*
 * Builds check results by hand and compares the Hungarian text made from them with the expected
 * wording. The fixture builder fills in both the measured lateness and the finished verdict, so
 * these tests cover wording and number formatting, not how a verdict is reached. One test reads
 * the figures, a parameterised one reads the closing advice for pairs of fitness and priority, and
 * the rest cover a failed measurement and the histogram's bars.
 */
#include "core/timing_check/verdict_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quellar::timing_check {
namespace {

using std::chrono::milliseconds;
using ::testing::HasSubstr;
using ::testing::Not;

// The verdict is set directly and not worked out from the lateness samples, so figures that belong
// together, such as the two of 1250 µs, must be kept equal by hand.
CheckResult resultWith(bool fit, timing::TimingPriority priority) {
    CheckResult result;
    result.length = std::chrono::seconds(10);
    result.lateness = {{{}, std::chrono::microseconds(3)}, {{}, std::chrono::microseconds(1250)}};
    result.verdict.upload = {9, std::chrono::microseconds(480400), std::chrono::microseconds(1250)};
    result.verdict.uploadHeld = true;
    // Only the 1 ms interval follows fit; the 2 ms one is held in both cases. An unfit result
    // therefore still has a fastest held interval, 2 ms, which reads as 1000 / 2 = 500 steps a
    // second.
    result.verdict.intervals = {
        {milliseconds(1),
         {1400, 0.9871, std::chrono::microseconds(420), {}},
         3,
         !fit ? false : true},
        {milliseconds(2), {700, 1.0001, std::chrono::microseconds(1930), {}}, 0, true}};
    result.verdict.fastestHeld = fit ? milliseconds(1) : milliseconds(2);
    result.verdict.priority = priority;
    result.verdict.fit = fit;
    return result;
}

TEST(VerdictText, GivesTheFiguresInTheOperatorsWords) {
    const std::string text = verdictText(resultWith(false, timing::TimingPriority::Fifo));
    EXPECT_THAT(text, HasSubstr("Időzítés ellenőrzése: 10.0 s mérés, 2 határidő, a legnagyobb "
                                "késés 1.250 ms.\n"));
    EXPECT_THAT(text, HasSubstr("Feltöltés (20 bájt): várhatóan 480.4 ms (a legrövidebb "
                                "lehetséges 480 ms), a leghosszabb fázis 1.250 ms; 9 feltöltés "
                                "mérve.\n  A feltöltés tartja az ütemét"));
    EXPECT_THAT(text, HasSubstr("  1 ms (1000 lépés/s): a névleges 0.9871-szerese, a legközelebbi "
                                "két lépés 0.420 ms, 3 kimaradt ütem: nem tartja\n"));
    EXPECT_THAT(text, HasSubstr("  2 ms (500 lépés/s): a névleges 1.0001-szerese, a legközelebbi "
                                "két lépés 1.930 ms, 0 kimaradt ütem: tartja\n"));
    EXPECT_THAT(text, HasSubstr("A legnagyobb tartott sebesség: 500 lépés/s (2 ms-os ütem).\n"));
    EXPECT_THAT(text, HasSubstr("Időzítés: valós idejű prioritás (SCHED_FIFO)\n"));
}

struct AdviceCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    bool fit;
    timing::TimingPriority priority;
    std::string says;
    bool asksForRealtime;
};

void PrintTo(const AdviceCase& c, std::ostream* out) {
    *out << c.name;
}

class Advice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(Advice, SaysWhatWouldHelp) {
    const AdviceCase& c = GetParam();
    const std::string text = verdictText(resultWith(c.fit, c.priority));
    EXPECT_THAT(text, HasSubstr(c.says));
    // Cuts the text from the last place where the advice can begin, so that words in the figures
    // above, such as the priority line, cannot satisfy or spoil the checks. If the phrase is
    // absent, substr throws and the test fails.
    const std::string advice = text.substr(text.rfind("Ez a gép"));
    if (c.asksForRealtime) {
        EXPECT_THAT(advice, HasSubstr("RealtimeKit"));
        EXPECT_THAT(advice, HasSubstr("rtprio"));
    } else {
        EXPECT_THAT(advice, Not(HasSubstr("RealtimeKit")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Advice,
    ::testing::Values(
        AdviceCase{"FitAtRealtime", true, timing::TimingPriority::RealtimeKit,
                   "Ez a gép meghajtja a vezérlőt.\n", false},
        AdviceCase{"FitAtNormal", true, timing::TimingPriority::Normal,
                   "Ez a gép most meghajtja a vezérlőt, de normál prioritáson", true},
        AdviceCase{"UnfitAtRealtimeWantsAQuieterMachine", false, timing::TimingPriority::Fifo,
                   "pedig valós idejű prioritáson fut. Ami segítene: csendesebb gép", false},
        AdviceCase{"UnfitAtNormal", false, timing::TimingPriority::Normal,
                   "Ez a gép most nem tartja az időzítést. Ami segítene: valós idejű", true}),
    [](const auto& info) { return info.param.name; });

// The whole text is compared, so a failure must suppress each figure and add nothing but the
// newline.
TEST(VerdictText, AFailureIsToldInsteadOfFigures) {
    CheckResult result;
    result.failure = "Az időzítés mérése nem indult el: timerfd_create";
    EXPECT_EQ(verdictText(result), "Az időzítés mérése nem indult el: timerfd_create\n");
}

TEST(HistogramText, BarsGrowWithTheLogarithmOfTheCount) {
    // The counts are one short of powers of ten because the bar follows log(count + 1): 9999 gives
    // log(10000), the full 40 signs, and 9 gives a quarter of that. A count of 0 gives log(1) = 0,
    // hence no bar.
    std::vector<LatenessSample> samples(9999, {{}, std::chrono::microseconds(3)});
    samples.insert(samples.end(), 9, {{}, std::chrono::microseconds(700)});
    const std::string text = histogramText(latenessHistogram(samples));
    EXPECT_THAT(text, HasSubstr("  2 µs – 5 µs          9999 " + std::string(40, '#') + "\n"));
    // log(10) / log(10000) of the longest bar.
    EXPECT_THAT(text, HasSubstr("  0.5 ms – 1 ms           9 " + std::string(10, '#') + "\n"));
    EXPECT_THAT(text, HasSubstr("  < 1 µs                  0\n"));
    EXPECT_THAT(text, HasSubstr("  ≥ 10 ms                 0\n"));
    // Ranges without samples keep their rows, so the number of lines does not depend on the
    // samples.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

}  // namespace
}  // namespace quellar::timing_check
