/*
 * Checks what depends on the edition: its time base, its two captions, and the choice of edition
 * and time base from the firmware's major number.
 */
#include <gtest/gtest.h>

#include "core/params/edition.h"

namespace quellar::params {
namespace {

TEST(Edition, SelectionSetsItsTimeBaseAndCaptions) {
    EXPECT_EQ(selectionTimeBase(Edition::Vorel), 0.0001);
    EXPECT_EQ(selectionTimeBase(Edition::Tamax), 0.000033);
    EXPECT_EQ(lepesCaption(Edition::Vorel), " Vorel Firmware: egészlépés ");
    EXPECT_EQ(lepesCaption(Edition::Tamax), " Tamax Firmware: fél lépés ");
}

// The frequency is the reciprocal of the time base: 1 / 0.000033 s is 30.303 kHz, cut to "30.30".
// A time base of 0 has no reciprocal and shows dashes.
TEST(Edition, CimShowsTheBaseFrequencyCutToFiveCharacters) {
    EXPECT_EQ(cimCaption(Edition::Vorel, kVorelTimeBase), "Gerjesztés: Hibrid PWM (10 kHz)");
    EXPECT_EQ(cimCaption(Edition::Tamax, kTamaxTimeBase), "Gerjesztés: Natív PWM (30.30 kHz)");
    // The older Tamax firmware runs on the 100 us base.
    EXPECT_EQ(cimCaption(Edition::Tamax, kVorelTimeBase), "Gerjesztés: Natív PWM (10 kHz)");
    EXPECT_EQ(cimCaption(Edition::Tamax, 0.0), "Gerjesztés: Natív PWM (--- kHz)");
}

TEST(Edition, FollowsTheFirmwareMajorNumber) {
    struct Case {
        double major;
        EditionChoice choice;
    };
    // There are two separate thresholds: above 2 the edition is Tamax, but only above 3 does its
    // own time base apply. The rows for 2.5 and 3.5 show that fractions are compared as they are,
    // not rounded first.
    const Case cases[] = {
        {5, {Edition::Tamax, kTamaxTimeBase}},   {4, {Edition::Tamax, kTamaxTimeBase}},
        {3.5, {Edition::Tamax, kTamaxTimeBase}}, {3, {Edition::Tamax, kVorelTimeBase}},
        {2.5, {Edition::Tamax, kVorelTimeBase}}, {2, {Edition::Vorel, kVorelTimeBase}},
        {0, {Edition::Vorel, kVorelTimeBase}},   {-1, {Edition::Vorel, kVorelTimeBase}}};
    for (const Case& c : cases) {
        EXPECT_EQ(editionForMajor(c.major), c.choice) << c.major;
    }
}

}  // namespace
}  // namespace quellar::params
