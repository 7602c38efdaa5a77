/*
 * Fixes how kind and axis map to the index of a value, which T2 and T3 values belong together, and
 * the starting value of each kind.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/params/axis.h"

namespace quellar::params {
namespace {

TEST(ValueIndex, KindAndAxisRoundTripOverAllTwelveValues) {
    for (int i = 0; i < kValueCount; ++i) {
        EXPECT_EQ(valueIndex(kindOf(i), axisOf(i)), i);
    }
    // A round trip would also pass with the values in another order, so these pin the layout
    // itself: kind times three plus axis, for example 3 * 3 + 1 = 10 for T3 on Y.
    EXPECT_EQ(valueIndex(Kind::TF, Axis::X), 0);
    EXPECT_EQ(valueIndex(Kind::T1, Axis::X), 3);
    EXPECT_EQ(valueIndex(Kind::T2, Axis::Z), 8);
    EXPECT_EQ(valueIndex(Kind::T3, Axis::Y), 10);
}

TEST(PartnerIndex, PairsT2AndT3OfTheSameAxisOnly) {
    struct Case {
        int index;
        std::optional<int> partner;
    };
    // Partners lie three apart, in both directions. 12 and -1 are outside the index range and must
    // give no partner.
    const Case cases[] = {{0, std::nullopt},
                          {2, std::nullopt},
                          {3, std::nullopt},
                          {5, std::nullopt},
                          {6, 9},
                          {7, 10},
                          {8, 11},
                          {9, 6},
                          {10, 7},
                          {11, 8},
                          {12, std::nullopt},
                          {-1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(partnerIndex(c.index), c.partner) << c.index;
    }
}

TEST(DesignValue, IsTheStartingSetOfEveryAxis) {
    EXPECT_EQ(designValue(Kind::TF), 91);
    EXPECT_EQ(designValue(Kind::T1), 244);
    EXPECT_EQ(designValue(Kind::T2), 24);
    EXPECT_EQ(designValue(Kind::T3), 24);
}

}  // namespace
}  // namespace quellar::params
