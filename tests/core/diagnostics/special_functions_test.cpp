/*
 * Checks the list of special functions, the rule for which of them may be chosen and the two texts
 * shown on refusal. A function is known by its place in the list, so the order of the entries and
 * the index rule must change together.
 */
#include "core/diagnostics/special_functions.h"

#include <gtest/gtest.h>

namespace quellar::diagnostics {
namespace {

TEST(FunkcioEntries, InListOrder) {
    EXPECT_EQ(funkcioEntries[funkcioOff], "Kikapcsolva (ONLINE)");
    EXPECT_EQ(funkcioEntries[1], "Fázis, végállás, gomb teszt");
    EXPECT_EQ(funkcioEntries[2], "Számláló diagnosztika");
    EXPECT_EQ(funkcioEntries[3], "Motor tuning");
    EXPECT_EQ(funkcioEntries[4], "Tartóági PWM tuning");
    EXPECT_EQ(funkcioEntries[5], "Forszírozott Impulzus figyelés");
}

TEST(FunctionAllowed, OnlyTheForcedPulseWatchNeedsTamax) {
    // Indexes 0 to 4 are allowed with either setting; 5 depends on the second argument.
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_TRUE(functionAllowed(index, false)) << index;
        EXPECT_TRUE(functionAllowed(index, true)) << index;
    }
    EXPECT_FALSE(functionAllowed(5, false));
    EXPECT_TRUE(functionAllowed(5, true));
}

TEST(FunctionAllowed, NoIndexOutsideTheList) {
    // The list ends at 5, so 6 is refused even when the second argument is true.
    EXPECT_FALSE(functionAllowed(6, true));
    EXPECT_FALSE(functionAllowed(255, false));
}

// Both messages carry the given entry in brackets and break the line with a carriage return and
// line feed.
TEST(RefusalMessages, NameTheFunctionAndTheReset) {
    EXPECT_EQ(functionRefusedMessage(funkcioEntries[5]),
              "Ez a funkció (Forszírozott Impulzus figyelés) csak a Tamax Firmware-ben "
              "létezik!\r\nFunkció törölve.");
    EXPECT_EQ(functionForbiddenMessage(funkcioEntries[5]),
              "Tíltott funkció (Forszírozott Impulzus figyelés), csak a Tamax Firmware-ben "
              "létezik!\r\nFunkció törölve.");
}

}  // namespace
}  // namespace quellar::diagnostics
