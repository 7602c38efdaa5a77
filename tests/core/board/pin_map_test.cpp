/*
 * Checks how two board revisions assign signals to the parallel port's bits, and how port
 * addresses and revision texts are read. One table row per revision holds the expected bits,
 * captions and wire names, and the parameterised tests run over both rows. The relay tests work on
 * plain control bytes and take bit position and polarity from the map, so they need no port. The
 * address tests go from an item's text to a base address and from there to the control address.
 */
#include "core/board/pin_map.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/port/lpt_address.h"
#include "link_rig.h"

namespace quellar::board {
namespace {

struct RevisionCase {
    BoardRevision revision;
    // The order must match the array built in PinMapHoldsTheBitsOfTheRevision. Spindle counts bits
    // of the control register, the others bits of the data register, so on V32 Spindle and YStep
    // can both be 1.
    std::array<int, 9> bits;  // XStep, XDir, YStep, YDir, ZStep, ZDir, Spindle, LinkData, LinkClock
    // Index 8 is the spindle's check box; its caption shows control bit 1, not 8.
    std::array<const char*, 9> captions;
    // A bit shared by a direction line and a link line carries both names; an unassigned bit is D
    // and its number.
    std::array<const char*, 8> dataWires;
};

const RevisionCase kRevisions[] = {
    {BoardRevision::V32,
     {7, 4, 1, 5, 6, 2, 1, 5, 2},
     {" 0. Bit", " 1. Bit  YStep", " 2. Bit  ZDir", " 3. Bit", " 4. Bit  XDir", " 5. Bit  YDir",
      " 6. Bit  ZStep", " 7. Bit  XStep", " 1. Bit  Spindle"},
     {"D0", "YStep", "ZDir_LinkClock", "D3", "XDir", "YDir_LinkData", "ZStep", "XStep"}},
    {BoardRevision::V40,
     {6, 2, 4, 5, 1, 7, 1, 5, 7},
     {" 0. Bit", " 1. Bit  ZStep", " 2. Bit  XDir", " 3. Bit", " 4. Bit  YStep", " 5. Bit  YDir",
      " 6. Bit  XStep", " 7. Bit  ZDir", " 1. Bit  Spindle"},
     {"D0", "ZStep", "XDir", "D3", "YStep", "YDir_LinkData", "XStep", "ZDir_LinkClock"}},
};

void PrintTo(const RevisionCase& c, std::ostream* out) {
    PrintTo(c.revision, out);
}

class Revision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(Revision, PinMapHoldsTheBitsOfTheRevision) {
    const PinMap map = pinMap(GetParam().revision);
    const std::array<int, 9> bits{map.XStep, map.XDir,    map.YStep,    map.YDir,     map.ZStep,
                                  map.ZDir,  map.Spindle, map.LinkData, map.LinkClock};
    EXPECT_EQ(bits, GetParam().bits);
}

TEST_P(Revision, CheckBoxCaptionsNameTheStepAndDirectionLines) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bitCaption(GetParam().revision, i), GetParam().captions[i]) << "Bitcim " << i;
    }
    // Indexes just outside 0 to 8 give an empty caption.
    EXPECT_EQ(bitCaption(GetParam().revision, 9), "");
    EXPECT_EQ(bitCaption(GetParam().revision, -1), "");
}

TEST_P(Revision, TraceWiresNameEverySignalOnTheBit) {
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(dataSignalName(GetParam().revision, bit), GetParam().dataWires[bit]);
    }
    // Both boards share these names, so they are not part of the row.
    const std::array<std::string, 4> control{"C0", "Spindle", "C2", "C3"};
    for (int bit = 0; bit < 4; ++bit) {
        EXPECT_EQ(controlSignalName(GetParam().revision, bit), control[bit]);
    }
}

// The generator switches the relay on by clearing its bit (a pressed "Marómotor (relé)"), and
// the other control bits do not touch it.
TEST_P(Revision, RelayIsOnWhileItsBitIsClear) {
    const PinMap map = pinMap(GetParam().revision);
    const auto bit = static_cast<std::uint8_t>(1U << map.Spindle);
    EXPECT_TRUE(relayOn(map, 0x00));
    EXPECT_FALSE(relayOn(map, bit));
    // 0x0F without bit 1 is 0x0D: the other three lines are high and the relay still reads as on.
    EXPECT_TRUE(relayOn(map, static_cast<std::uint8_t>(0x0F & ~bit)));
    EXPECT_FALSE(relayOn(map, 0x0F));
}

// Every control byte, with the relay put on or off: the relay reads so, and no other control
// line moves.
TEST_P(Revision, RelayLevelIsWrittenByItsPolarityAlone) {
    const PinMap map = pinMap(GetParam().revision);
    const auto bit = static_cast<std::uint8_t>(1U << map.Spindle);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int control = 0; control < 256; ++control) {
        const auto byte = static_cast<std::uint8_t>(control);
        for (const bool on : {false, true}) {
            const std::uint8_t written = withRelay(map, byte, on);
            EXPECT_EQ(relayOn(map, written), on) << "control " << control << ", on " << on;
            EXPECT_EQ(written & ~bit, byte & ~bit) << "control " << control << ", on " << on;
        }
        // One function can serve both boards only while they agree on the relay's bit and
        // polarity; a revision that differs fails here.
        EXPECT_EQ(withRelayOffOnEveryBoard(byte), withRelay(map, byte, false))
            << "control " << control;
    }
    EXPECT_EQ(withRelay(map, 0x00, false), 0x02);
    EXPECT_EQ(withRelay(map, 0x0F, true), 0x0D);
}

INSTANTIATE_TEST_SUITE_P(BothBoards, Revision, ::testing::ValuesIn(kRevisions),
                         [](const auto& info) {
                             // A revision other than V40 is named V32, so a third row would need
                             // its own name: gtest rejects duplicates.
                             return info.param.revision == BoardRevision::V40 ? "V40" : "V32";
                         });

// A relay that a set bit switches on, on another control bit: the level follows the map.
TEST(Relay, LevelFollowsThePolarityOfTheMap) {
    PinMap map = pinMap(BoardRevision::V40);
    map.Spindle = 3;
    map.SpindleOnWhenClear = false;
    // Bit 3 is 0x08. Off turns 0x0F into 0x07 and leaves 0x02 alone, because bit 3 is already
    // clear there.
    EXPECT_EQ(withRelay(map, 0x00, true), 0x08);
    EXPECT_EQ(withRelay(map, 0x0F, false), 0x07);
    EXPECT_EQ(withRelay(map, 0x02, false), 0x02);
}

TEST(RevisionText, OnlyFortySelectsTheNewBoard) {
    EXPECT_EQ(revisionFromText("40"), BoardRevision::V40);
    // The match is exact: a prefix or a trailing space falls back to V32 without an error.
    for (const char* other : {"32", "", "4", "40 ", "V4.x"}) {
        EXPECT_EQ(revisionFromText(other), BoardRevision::V32) << '"' << other << '"';
    }
}

TEST(RevisionText, StoredAndShownTexts) {
    EXPECT_EQ(revisionText(BoardRevision::V32), "32");
    EXPECT_EQ(revisionText(BoardRevision::V40), "40");
    EXPECT_EQ(revisionDisplayText(BoardRevision::V32), "PCB V3.2");
    EXPECT_EQ(revisionDisplayText(BoardRevision::V40), "PCB V4.x");
    for (BoardRevision revision : {BoardRevision::V32, BoardRevision::V40}) {
        EXPECT_EQ(revisionFromText(revisionText(revision)), revision);
    }
}

struct AddressCase {
    const char* item;
    std::optional<std::uint32_t> base;
    // Compared only when a base was found; nullopt beside a base means that no control register is
    // known for it.
    std::optional<std::uint32_t> control;
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << '"' << c.item << '"';
}

class LptItem : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LptItem, GivesBaseAndControlAddress) {
    const std::optional<std::uint32_t> base = port::lptBase(GetParam().item);
    EXPECT_EQ(base, GetParam().base);
    if (base) {
        EXPECT_EQ(port::lptControl(*base), GetParam().control);
    }
}

// With &H the digits are hexadecimal, so &H378 is 888 and its control register lies two above, at
// 890. Without it the text is decimal, and 888.4 gives 888.
INSTANTIATE_TEST_SUITE_P(
    Items, LptItem,
    ::testing::Values(AddressCase{"&H378", 888, 890}, AddressCase{"&H278", 632, 634},
                      AddressCase{"&H3BC", 956, 958},
                      // A base the standard rule does not know keeps no control address.
                      AddressCase{"&HD010", 0xD010, std::nullopt}, AddressCase{"888.4", 888, 890},
                      // No selection, or a text that gives no I/O address, gives no port.
                      AddressCase{"", std::nullopt, std::nullopt},
                      AddressCase{"LPT1", std::nullopt, std::nullopt},
                      AddressCase{"-&H378", std::nullopt, std::nullopt},
                      AddressCase{"&H10000", std::nullopt, std::nullopt}));

TEST(LptControl, KernelKnownBasesGetTheirControlRegister) {
    // The list adds to the standard bases: 0xD010 has a control address here but none without the
    // list, 0x378 needs no entry, and 0xC000 is in neither.
    const std::array<std::uint32_t, 2> kernel{0xD010, 0xE800};
    EXPECT_EQ(port::lptControl(0xD010, kernel), 0xD012U);
    EXPECT_EQ(port::lptControl(0xE800, kernel), 0xE802U);
    EXPECT_EQ(port::lptControl(0x378, kernel), 0x37AU);
    EXPECT_EQ(port::lptControl(0xC000, kernel), std::nullopt);
}

}  // namespace
}  // namespace quellar::board
