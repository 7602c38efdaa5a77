/*
 * Checks how a typed pulse rate becomes a timer interval in whole milliseconds, 1000 divided by
 * the rate, and when the typed text is replaced.
 */
#include "core/diagnostics/pulse_rate.h"

#include <gtest/gtest.h>

namespace quellar::diagnostics {
namespace {

struct RateCase {
    const char* seb;
    int intervalMs;
    // Holds "1" for a rate below 1 or a text that is no number, and "1000" for a rate too fast for
    // a 1 ms interval; nullopt leaves the entry as typed.
    std::optional<std::string> rewritten;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << "Seb \"" << c.seb << "\"";
}

class PulseRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(PulseRateTest, GivesIntervalAndRewrite) {
    const RateCase& c = GetParam();
    const PulseRate rate = pulseRateFromText(c.seb);
    EXPECT_EQ(rate.intervalMs, c.intervalMs);
    EXPECT_EQ(rate.rewrittenText, c.rewritten);
}

// Halves round to even, so 1000 / 2000 = 0.5 would become 0; that makes 2000 the lowest whole rate
// to be rewritten. 1E999 counts as too fast, not as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Rates, PulseRateTest,
    testing::Values(RateCase{"100", 10, std::nullopt}, RateCase{"3", 333, std::nullopt},
                    // 2.5 ms goes to the even neighbour.
                    RateCase{"400", 2, std::nullopt}, RateCase{"1000", 1, std::nullopt},
                    RateCase{"1", 1000, std::nullopt}, RateCase{"0.9", 1000, "1"},
                    RateCase{"0", 1000, "1"}, RateCase{"", 1000, "1"}, RateCase{"abc", 1000, "1"},
                    RateCase{"-50", 1000, "1"},
                    // 0.50025 ms still rounds up to the shortest interval.
                    RateCase{"1999", 1, std::nullopt},
                    // Would round to 0 ms and produce nothing.
                    RateCase{"2000", 1, "1000"}, RateCase{"50000", 1, "1000"},
                    RateCase{"1E999", 1, "1000"}));

}  // namespace
}  // namespace quellar::diagnostics
