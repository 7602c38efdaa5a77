/*
 * Checks the rules that turn measured times into a verdict. Uploads are timed by timeUpload on a
 * fake clock, condensed by summariseUploads and judged by uploadHeld; step times are built by
 * stepsOf, condensed by stepFigures and judged by rateHeld. judge then combines both, and a fit
 * verdict needs the upload and the 1 ms interval to hold.
 */
#include "core/timing_check/verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timing_check/upload_timing.h"
#include "fake_clock.h"

namespace quellar::timing_check {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct UploadCase {
    std::string name;
    nanoseconds lateness;  // of every wake-up of the link's thread
    nanoseconds total;     // worked out by hand: 480 phases of 1 ms + the lateness
    bool held;
};

void PrintTo(const UploadCase& c, std::ostream* out) {
    *out << c.name;
}

class UploadRule : public ::testing::TestWithParam<UploadCase> {};

// The measurement itself, on a clock whose every sleep wakes late by the case's lateness: the
// upload's total and phases come from the simulated port's record, and the rule judges them.
TEST_P(UploadRule, JudgesTheTotalOfTheTimedUpload) {
    const UploadCase& c = GetParam();
    // The clock starts at 5 s, so a total read as an absolute time instead of a difference would
    // fail.
    timing::FakeClock clock(std::chrono::seconds(5));
    clock.setLateness(c.lateness);
    const auto stream = checkUploadStream();
    const std::optional<UploadTiming> upload = timeUpload(clock, stream);
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->total, c.total);
    ASSERT_EQ(upload->phases.size(), 480U);
    for (const Phase& phase : upload->phases) {
        // Each phase is timed from the real end of the one before, not on a fixed grid, so
        // lateness adds up: 480 phases 11 µs late make the upload 5.28 ms longer.
        EXPECT_EQ(phase.length, milliseconds(1) + c.lateness);
    }
    const std::vector<nanoseconds> totals{upload->total};
    std::vector<nanoseconds> phases;
    for (const Phase& phase : upload->phases) {
        phases.push_back(phase.length);
    }
    const UploadSummary summary = summariseUploads(totals, phases);
    EXPECT_EQ(summary.expectedTotal, c.total);
    EXPECT_EQ(summary.longestPhase, milliseconds(1) + c.lateness);
    // A total 1 % over 480 ms still holds: 10 µs late gives 480 x 1.010 = 484.8 ms, which passes,
    // while 11 µs gives 485.28 ms, which does not.
    EXPECT_EQ(uploadHeld(summary.expectedTotal), c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, UploadRule,
    ::testing::Values(
        UploadCase{"Punctual", {}, milliseconds(480), true},
        UploadCase{"TwoMicroseconds", microseconds(2), microseconds(480960), true},
        UploadCase{"TenMicrosecondsIsOnePercent", microseconds(10), microseconds(484800), true},
        UploadCase{"ElevenMicroseconds", microseconds(11), microseconds(485280), false},
        UploadCase{"HalfAMillisecond", microseconds(500), milliseconds(720), false}),
    [](const auto& info) { return info.param.name; });

TEST(UploadRule, TheExpectedTotalIsTheMedianOfTheUploads) {
    // Sorted these are 480, 481 and 530 ms, so the median is 481; the mean would be 497, pulled up
    // by the one slow upload.
    const std::vector<nanoseconds> totals{milliseconds(481), milliseconds(530), milliseconds(480)};
    const std::vector<nanoseconds> phases{milliseconds(1), milliseconds(7), milliseconds(1)};
    const UploadSummary summary = summariseUploads(totals, phases);
    EXPECT_EQ(summary.uploads, 3U);
    EXPECT_EQ(summary.expectedTotal, milliseconds(481));
    EXPECT_EQ(summary.longestPhase, milliseconds(7));
}

TEST(UploadRule, TheCancelledUploadIsNotTimed) {
    timing::FakeClock clock;
    // Set before the start, so not even the first phase may be slept through.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(timeUpload(clock, checkUploadStream(), &cancel).has_value());
    EXPECT_TRUE(clock.sleeps().empty());
}

// Steps on the grid of `interval` with their own lateness, some of them left out.
struct StepCase {
    std::string name;
    milliseconds interval;
    // Grid points from 0 on, counting the ones dropEvery leaves out.
    int deadlines;
    int dropEvery;                                   // 0: none dropped
    std::vector<std::pair<int, microseconds>> late;  // deadline index and its lateness
    double ratio;                                    // worked out by hand, to 1e-4
    microseconds closest;
    bool held;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<nanoseconds> stepsOf(const StepCase& c) {
    std::vector<nanoseconds> steps;
    for (int k = 0; k < c.deadlines; ++k) {
        // Drops fall in the middle of each group, so the first and last steps stay and the span
        // does not shrink: with 2000 deadlines and dropEvery 100, k = 50, 150 and so on up to 1950
        // go, 20 in all. The check for 0 comes first because k % 0 is undefined.
        if (c.dropEvery > 0 && k % c.dropEvery == c.dropEvery / 2) {
            continue;
        }
        // The place comes from k, not from the step before, so a late step leaves the next one on
        // time and closer behind it.
        nanoseconds at = c.interval * k;
        for (const auto& [index, lateness] : c.late) {
            if (index == k) {
                at += lateness;
            }
        }
        steps.push_back(at);
    }
    return steps;
}

class StepRule : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRule, HoldsTheRateOnlyWithEveryStepAtHalfAnIntervalOrMore) {
    const StepCase& c = GetParam();
    const StepFigures figures = stepFigures(stepsOf(c), c.interval);
    EXPECT_NEAR(figures.rateRatio, c.ratio, 1e-4);
    EXPECT_EQ(figures.closest, c.closest);
    // Both conditions count: the ratio has to be high enough and no spacing may be under half the
    // interval; exactly half still holds.
    EXPECT_EQ(rateHeld(figures, c.interval), c.held);
}

// With 8 steps left out the ratio is 0.996 and holds; with 20 it is just under 0.99 and does not.
// The 0.9 ms lateness passes at a 2 ms interval because the 1.1 ms left exceeds the 1 ms half. One
// step has no spacing at all, so its figures are 0 and nothing holds.
INSTANTIATE_TEST_SUITE_P(
    FakeLateness, StepRule,
    ::testing::Values(
        StepCase{"OnTime", milliseconds(1), 2000, 0, {}, 1.0, microseconds(1000), true},
        // 1999 steps over 1999 ms with 20 left out: 1979 spacings where 1999 were due.
        StepCase{"OneInAHundredLeftOut",
                 milliseconds(1),
                 2000,
                 100,
                 {},
                 1979.0 / 1999.0,
                 microseconds(1000),
                 false},
        StepCase{"OneInTwoHundredFiftyLeftOut",
                 milliseconds(1),
                 2000,
                 250,
                 {},
                 1991.0 / 1999.0,
                 microseconds(1000),
                 true},
        // Late by 0.6 ms, and the next one on time comes 0.4 ms after it.
        StepCase{"LateTickCrowdsTheNext",
                 milliseconds(1),
                 2000,
                 0,
                 {{700, microseconds(600)}},
                 1.0,
                 microseconds(400),
                 false},
        StepCase{"LateTickWithinHalfAnInterval",
                 milliseconds(1),
                 2000,
                 0,
                 {{700, microseconds(500)}},
                 1.0,
                 microseconds(500),
                 true},
        StepCase{"SlowerIntervalAbsorbsTheSameLateness",
                 milliseconds(2),
                 1000,
                 0,
                 {{300, microseconds(900)}},
                 1.0,
                 microseconds(1100),
                 true},
        StepCase{
            "ASingleStepHoldsNothing", milliseconds(1), 1, 0, {}, 0.0, microseconds(0), false}),
    [](const auto& info) { return info.param.name; });

struct JudgeCase {
    std::string name;
    nanoseconds uploadTotal;
    std::vector<std::pair<int, bool>> intervals;  // ms, and whether its steps come on time
    std::optional<milliseconds> fastest;
    bool fit;
};

void PrintTo(const JudgeCase& c, std::ostream* out) {
    *out << c.name;
}

class Judge : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judge, FitNeedsTheUploadAndTheOneMillisecondInterval) {
    const JudgeCase& c = GetParam();
    std::vector<IntervalResult> intervals;
    for (const auto& [ms, onTime] : c.intervals) {
        const milliseconds interval(ms);
        // Leaving out one in 50 drops 20 of 1000 steps: 979 of 999 spacings, or 0.98, fails on the
        // rate alone, as the closest spacing is still a full interval. stepsOf does not read the
        // last three members.
        StepCase steps{"", interval, 1000, onTime ? 0 : 50, {}, 0, {}, false};
        // Passes the opposite of the truth as held, so a judge that copied it would fail.
        intervals.push_back({interval, stepFigures(stepsOf(steps), interval), 0, !onTime});
    }
    const Verdict verdict =
        judge({1, c.uploadTotal, milliseconds(1)}, intervals, timing::TimingPriority::Fifo);
    EXPECT_EQ(verdict.fastestHeld, c.fastest);
    EXPECT_EQ(verdict.fit, c.fit);
    EXPECT_EQ(verdict.uploadHeld, uploadHeld(c.uploadTotal));
    ASSERT_EQ(verdict.intervals.size(), c.intervals.size());
    for (std::size_t i = 0; i < c.intervals.size(); ++i) {
        // Judged from the figures, whatever the caller claimed.
        EXPECT_EQ(verdict.intervals[i].held, c.intervals[i].second);
    }
}

// 490 ms is over the 484.8 ms that still holds, so the verdict is not fit although 1 ms holds; a
// fastest interval of 2 ms is not enough either.
INSTANTIATE_TEST_SUITE_P(
    Cases, Judge,
    ::testing::Values(
        JudgeCase{"EverythingHeld",
                  milliseconds(481),
                  {{1, true}, {2, true}, {3, true}},
                  milliseconds(1),
                  true},
        JudgeCase{"SlowUpload", milliseconds(490), {{1, true}, {2, true}}, milliseconds(1), false},
        JudgeCase{"OnlyTwoMilliseconds",
                  milliseconds(481),
                  {{1, false}, {2, true}, {3, true}},
                  milliseconds(2),
                  false},
        JudgeCase{
            "NoIntervalHeld", milliseconds(481), {{1, false}, {2, false}}, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

// An empty summary must not pass as a held upload, and an empty interval list is accepted.
TEST(Judge, NoUploadTimedHoldsNone) {
    const Verdict verdict = judge({}, {}, timing::TimingPriority::Normal);
    EXPECT_FALSE(verdict.uploadHeld);
    EXPECT_FALSE(verdict.fit);
}

}  // namespace
}  // namespace quellar::timing_check
