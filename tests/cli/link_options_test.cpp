#include "link_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace quellar::cli {
namespace {

struct LptCase {
    const char* text;
    // Holds a size_t for an index and a uint32_t for an address, so equal numbers of different
    // kinds do not match. nullopt stands for a refused text.
    std::optional<PortOption> expected;
};

void PrintTo(const LptCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseLptOption : public ::testing::TestWithParam<LptCase> {};

TEST_P(ParseLptOption, TakesAnIndexOrAnAddress) {
    EXPECT_EQ(parseLptOption(GetParam().text), GetParam().expected);
}

// Addresses take &H or 0x, in either case of letter, and run from 1 to 0xFFFF: 0 and 0x10000 are
// refused, and so is a stray character after the digits. An index has no upper bound here, since
// the list is not known yet.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLptOption,
    ::testing::Values(LptCase{"0", PortOption{std::size_t{0}}},
                      LptCase{"12", PortOption{std::size_t{12}}},
                      // A plain number is always an index, never a decimal address.
                      LptCase{"888", PortOption{std::size_t{888}}},
                      LptCase{"&H378", PortOption{std::uint32_t{0x378}}},
                      LptCase{"&HD010", PortOption{std::uint32_t{0xD010}}},
                      LptCase{"0x3bc", PortOption{std::uint32_t{0x3BC}}},
                      LptCase{"0XD010", PortOption{std::uint32_t{0xD010}}},
                      LptCase{"", std::nullopt}, LptCase{"-1", std::nullopt},
                      LptCase{"abc", std::nullopt}, LptCase{"0x", std::nullopt},
                      LptCase{"0x378z", std::nullopt}, LptCase{"0x10000", std::nullopt},
                      LptCase{"&H0", std::nullopt}, LptCase{"&H10000", std::nullopt}));

// A machine with a PCIe card at 0xD010 beside the on-board port.
class ResolveTarget : public ::testing::Test {
  protected:
    ResolveTarget() : m_calls(m_tree.path().string()) {
        // 888 is 0x378, already a fixed item. 53264 is 0xD010, which is new and joins the list as
        // item 3.
        m_tree.write("proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
        m_tree.write("proc/sys/dev/parport/parport1/base-addr", "53264\t53268\n");
    }

    ResolvedTarget resolve(const LinkOptions& options, const StoredChoices& stored) {
        return resolveTarget(options, stored, m_calls, m_console);
    }

    quellar::testing::TempFolder m_tree;
    port::RealSystemCalls m_calls;
    std::ostringstream m_out;
    std::ostringstream m_err;
    Console m_console{m_out, m_err};
};

TEST_F(ResolveTarget, StoredChoicesApplyWhereNoOptionIsGiven) {
    const auto resolved = resolve({}, {" 1", board::BoardRevision::V32, "sim"});
    ASSERT_TRUE(resolved.target);
    EXPECT_EQ(resolved.target->base, 0x278U);
    EXPECT_EQ(resolved.target->control, 0x27AU);
    EXPECT_EQ(resolved.target->lptItem, "&H278");
    EXPECT_EQ(resolved.target->revision, board::BoardRevision::V32);
    EXPECT_EQ(resolved.target->choice.kind, port_survey::PortChoice::Kind::Simulated);
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(ResolveTarget, OptionsOverrideTheStoredChoices) {
    LinkOptions options;
    options.lpt = "3";  // the kernel's further port
    options.pcb = "40";
    options.port = "ppdev:/dev/parport1";
    const auto resolved = resolve(options, {" 1", board::BoardRevision::V32, "sim"});
    ASSERT_TRUE(resolved.target);
    EXPECT_EQ(resolved.target->base, 0xD010U);
    EXPECT_EQ(resolved.target->control, 0xD012U);
    EXPECT_EQ(resolved.target->revision, board::BoardRevision::V40);
    EXPECT_EQ(resolved.target->choice.kind, port_survey::PortChoice::Kind::Ppdev);
    EXPECT_EQ(resolved.target->choice.device, "/dev/parport1");
}

TEST_F(ResolveTarget, TheStoredTextSelectsAnItemAsTheWindowsStartUpDoes) {
    struct Case {
        std::optional<std::string> stored;
        std::uint32_t base;
    };
    // The list here: &H378, &H278, &H3BC and the card's &HD010.
    for (const Case& c :
         {Case{std::nullopt, 0x378}, Case{"3", 0xD010}, Case{"2.5", 0x3BC}, Case{"abc", 0x378},
          Case{"4", 0x378}, Case{"-5", 0x378}, Case{"1E+30", 0x378}}) {
        const auto resolved = resolve({}, {c.stored, board::BoardRevision::V40, ""});
        ASSERT_TRUE(resolved.target) << c.stored.value_or("(none)");
        EXPECT_EQ(resolved.target->base, c.base) << c.stored.value_or("(none)");
        EXPECT_EQ(resolved.target->choice.kind, port_survey::PortChoice::Kind::Auto);
    }
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(ResolveTarget, NoStoredSelectionGivesNoPortAddress) {
    const auto resolved = resolve({}, {"-1", board::BoardRevision::V40, ""});
    EXPECT_FALSE(resolved.target);
    EXPECT_EQ(resolved.failureCode, ExitCode::Port);
    EXPECT_NE(m_err.str().find("Nincs kiválasztott LPT port cím"), std::string::npos);
}

TEST_F(ResolveTarget, AnIndexBeyondTheListIsAUsageError) {
    LinkOptions options;
    // The list has items 0 to 3, so 4 is the first index beyond it. Given as an option it is a
    // usage error, while the same number from the settings selects item 0.
    options.lpt = "4";
    const auto resolved = resolve(options, {});
    EXPECT_FALSE(resolved.target);
    EXPECT_EQ(resolved.failureCode, ExitCode::Usage);
    EXPECT_NE(m_err.str().find("3 = &HD010"), std::string::npos) << m_err.str();
}

TEST_F(ResolveTarget, AnAddressOutsideTheListIsDrivenAsGiven) {
    LinkOptions options;
    options.lpt = "0x2F8";
    // No kernel port or fixed item has this address, yet it is accepted, and its item name is
    // written in the &H form.
    const auto resolved = resolve(options, {});
    ASSERT_TRUE(resolved.target);
    EXPECT_EQ(resolved.target->base, 0x2F8U);
    EXPECT_EQ(resolved.target->lptItem, "&H2F8");
}

TEST_F(ResolveTarget, ABadStoredPortChoiceIsToldAndTakenAsAuto) {
    const auto resolved = resolve({}, {" 0", board::BoardRevision::V40, "serial"});
    ASSERT_TRUE(resolved.target);
    EXPECT_EQ(resolved.target->choice.kind, port_survey::PortChoice::Kind::Auto);
    EXPECT_NE(m_err.str().find("figyelmeztetés"), std::string::npos);
    EXPECT_NE(m_err.str().find("serial"), std::string::npos);
}

}  // namespace
}  // namespace quellar::cli
