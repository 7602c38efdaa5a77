/*
 * Checks the frequencies, duties and step rates worked out from the value boxes, and the captions
 * that show them. The table runs the whole path, from box texts through figuresOf to three
 * captions per axis. Later tests call peakRate, limitRate, holdPeriod, holdCaption and rateCaption
 * directly, for fractions and for inputs that give no figure. Captions are cut to a fixed width,
 * not rounded, so their expected texts must be cut as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "core/numtext/numtext.h"
#include "core/params/axis.h"
#include "core/params/edition.h"
#include "core/params/figures.h"
#include "core/params/shown_figures.h"

namespace quellar::params {
namespace {

// Edition and time base are separate fields because they vary independently: one row pairs the
// Tamax edition with kVorelTimeBase.
struct FigureRow {
    double timeBase;
    bool vorel;
    int tf, t1, t2, t3;
    std::string hold, peak, limit;
};

void PrintTo(const FigureRow& r, std::ostream* os) {
    *os << r.timeBase << (r.vorel ? " Vorel " : " Tamax ") << r.tf << ',' << r.t1 << ',' << r.t2
        << ',' << r.t3;
}

class FigureCaptions : public testing::TestWithParam<FigureRow> {};

// The window reads the twelve value boxes by index; every axis holds the row's values here.
TEST_P(FigureCaptions, MatchTheOperatorTable) {
    const FigureRow& row = GetParam();
    std::array<std::string, kValueCount> boxes;
    for (int a = 0; a < kAxisCount; ++a) {
        const auto axis = static_cast<Axis>(a);
        // Boxes are filled through valueIndex and not by position, so the test keeps to the same
        // layout that figuresOf reads.
        boxes[valueIndex(Kind::TF, axis)] = std::to_string(row.tf);
        boxes[valueIndex(Kind::T1, axis)] = std::to_string(row.t1);
        boxes[valueIndex(Kind::T2, axis)] = std::to_string(row.t2);
        boxes[valueIndex(Kind::T3, axis)] = std::to_string(row.t3);
    }
    const ShownFigures figures =
        figuresOf(boxes, row.timeBase, row.vorel ? Edition::Vorel : Edition::Tamax);
    for (std::size_t a = 0; a < figures.size(); ++a) {
        EXPECT_EQ(figures[a].captions.hold, row.hold) << a;
        EXPECT_EQ(figures[a].captions.peak, row.peak) << a;
        EXPECT_EQ(figures[a].captions.limit, row.limit) << a;
    }
}

// For the second row the hold period is 24 + 24 = 48 units of 0.0001 s, so 1 / 0.0048 gives
// 208.333 Hz, and T3 over the period gives 50%. The limit rate is 1 / (244 * 0.0001) = 40.9836.
// The peak rate is 1 / (2 * 91 * 0.0001) = 54.9450, where the factor 2 applies to Vorel only; the
// third row lacks it and shows 109.890.
INSTANTIATE_TEST_SUITE_P(
    Table, FigureCaptions,
    testing::Values(
        FigureRow{kTamaxTimeBase, false, 91, 244, 24, 24, "631.313 Hz (50%)", "333.000 S/s",
                  "124.192 S/s"},
        FigureRow{kVorelTimeBase, true, 91, 244, 24, 24, "208.333 Hz (50%)", "54.9450 S/s",
                  "40.9836 S/s"},
        FigureRow{kVorelTimeBase, false, 91, 244, 24, 24, "208.333 Hz (50%)", "109.890 S/s",
                  "40.9836 S/s"},
        FigureRow{kVorelTimeBase, true, 3, 1, 10, 40, "200 Hz (80%)", "1666.66 S/s", "10000 S/s"},
        FigureRow{kVorelTimeBase, true, 255, 255, 255, 1, "39.0625 Hz (.390%)", "19.6078 S/s",
                  "39.2156 S/s"},
        FigureRow{kVorelTimeBase, true, 1, 50, 1, 255, "39.0625 Hz (99.6%)", "5000 S/s", "200 S/s"},
        FigureRow{kTamaxTimeBase, false, 1, 1, 1, 1, "15151.5 Hz (50%)", "30303.0 S/s",
                  "30303.0 S/s"}));

// Each axis reads its own four boxes, as texts: a fraction counts, no number gives the
// placeholder, and the figures behind the captions are the ones the captions show.
TEST(ShownFigures, EachAxisFromItsOwnTexts) {
    // The order is TF, T1, T2, T3 with three axes each, so the third axis reads "?" for T2 and
    // "abc" for T3. Both count as 0, which leaves it without a hold period.
    std::array<std::string, kValueCount> boxes{"12.4", "91", "91", "244", "244", "244",
                                               "24",   "24", "?",  "24",  "24",  "abc"};
    const ShownFigures figures = figuresOf(boxes, kTamaxTimeBase, Edition::Tamax);
    EXPECT_EQ(figures[0].peakRate, peakRate(12.4, kTamaxTimeBase, false));
    EXPECT_EQ(figures[0].captions.peak, rateCaption(figures[0].peakRate));
    EXPECT_EQ(figures[1].captions,
              (AxisCaptions{"631.313 Hz (50%)", "333.000 S/s", "124.192 S/s"}));
    EXPECT_EQ(figures[1].holdPeriod, holdPeriod(24, 24));
    EXPECT_EQ(figures[1].limitRate, limitRate(244, kTamaxTimeBase));
    EXPECT_EQ(figures[2].captions.hold, "--- Hz (---%)");
    // captionsOf must hand out the captions already stored in the figures, in the same axis order.
    EXPECT_EQ(captionsOf(figures)[2], figures[2].captions);
}

// The rates are irrational in decimal terms, hence the tolerance: 1 / (182 * 0.0001) is
// 54.945054..., and 1 / (91 * 0.000033) is 333.0003...
TEST(PeakRate, TF91UnderBothEditions) {
    EXPECT_NEAR(peakRate(91, kVorelTimeBase, true), 54.945, 0.001);
    EXPECT_NEAR(peakRate(91, kTamaxTimeBase, false), 333.0, 0.01);
}

TEST(PeakRate, VorelDoublesTheHalfStepTimeThroughItsText) {
    // A half-step time read from a setup file need not be whole.
    EXPECT_EQ(peakRate(12.4, kVorelTimeBase, true), 1.0 / (24.8 * kVorelTimeBase));
    // The doubled time passes through a text of 15 digits, so 2/3 comes back as .666666666666667.
    // Doubling the number directly gives a slightly different double, and this exact comparison
    // would fail.
    EXPECT_EQ(peakRate(1.0 / 3, 1.0, true), 1.0 / numtext::numericValue(".666666666666667"));
}

TEST(HoldCaption, FollowsTheDutyAsTheCouplingMovesIt) {
    struct Case {
        double timeBase, period, t3;
        std::string caption;
    };
    // Cutting shows in the second row: 25 / 48 is 52.08%, displayed as 52.0%. The duty keeps four
    // characters including the point, so 1 / 49 appears as 2.04%.
    const Case cases[] = {{kTamaxTimeBase, 48, 23, "631.313 Hz (47.9%)"},
                          {kTamaxTimeBase, 48, 25, "631.313 Hz (52.0%)"},
                          {kTamaxTimeBase, 49, 24, "618.429 Hz (48.9%)"},
                          {kTamaxTimeBase, 49, 1, "618.429 Hz (2.04%)"},
                          {kTamaxTimeBase, 49, 48, "618.429 Hz (97.9%)"},
                          {kTamaxTimeBase, 278, 23, "109.003 Hz (8.27%)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(holdCaption(c.timeBase, c.period, c.t3), c.caption);
    }
}

// A value box can hold "0" or "abc" after a setup file; both read as 0.
TEST(NoFigure, AZeroDivisorShowsThePlaceholder) {
    const double none = numtext::numericValue("abc");
    EXPECT_EQ(holdCaption(kTamaxTimeBase, holdPeriod(none, none), none), "--- Hz (---%)");
    EXPECT_EQ(holdCaption(kTamaxTimeBase, holdPeriod(0, 0), 0), "--- Hz (---%)");
    EXPECT_EQ(rateCaption(peakRate(none, kVorelTimeBase, true)), "--- S/s");
    EXPECT_EQ(rateCaption(peakRate(0, kTamaxTimeBase, false)), "--- S/s");
    EXPECT_EQ(rateCaption(limitRate(0, kTamaxTimeBase)), "--- S/s");
    // A zero time gives NaN and not the infinity that a plain floating-point division would
    // return, so callers can test for a missing figure in one way.
    EXPECT_TRUE(std::isnan(limitRate(0, kTamaxTimeBase)));
    // Only the pause may read as 0: the period stays whole and so does the figure.
    EXPECT_EQ(holdCaption(kVorelTimeBase, holdPeriod(0, 50), 50), "200 Hz (100%)");
}

TEST(NoFigure, AnInfiniteInputShowsThePlaceholder) {
    const double huge = numtext::numericValue("1E999");
    EXPECT_EQ(holdCaption(kTamaxTimeBase, holdPeriod(huge, 24), 24), "--- Hz (---%)");
    // Infinity plus minus infinity is NaN, so this reaches holdCaption with a period that is not a
    // number, while the line above reaches it with an infinite one.
    EXPECT_EQ(holdCaption(kTamaxTimeBase, holdPeriod(huge, -huge), 24), "--- Hz (---%)");
    // One divided by infinity would be a harmless-looking 0; the placeholder is expected instead.
    EXPECT_EQ(rateCaption(peakRate(huge, kVorelTimeBase, true)), "--- S/s");
    EXPECT_EQ(rateCaption(peakRate(huge, kTamaxTimeBase, false)), "--- S/s");
    EXPECT_EQ(rateCaption(limitRate(-huge, kTamaxTimeBase)), "--- S/s");
    EXPECT_EQ(rateCaption(std::numeric_limits<double>::quiet_NaN()), "--- S/s");
}

}  // namespace
}  // namespace quellar::params
