#include "stored_choices.h"

#include <gtest/gtest.h>

#include <ostream>
#include "temp_folder.h"

namespace quellar::cli {
namespace {

using link::BoardRevision;

struct StoredCase {
    const char* name;
    const char* ini;
    int lptIndex;
    BoardRevision revision;
    const char* port;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredChoicesOf : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredChoicesOf, FollowsTheWindowsStartUpRules) {
    const StoredCase& c = GetParam();
    const StoredChoices choices = storedChoices(c.ini);
    EXPECT_EQ(choices.lptIndex, c.lptIndex);
    EXPECT_EQ(choices.revision, c.revision);
    EXPECT_EQ(choices.port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoredChoicesOf,
    ::testing::Values(
        StoredCase{"NothingStored", "", 0, BoardRevision::V40, ""},
        StoredCase{"AsTheWindowWrites", "[Setup]\nLPT=\" 1\"\nPCB=32\nPort=sim\n", 1,
                   BoardRevision::V32, "sim"},
        StoredCase{"NoSelection", "[Setup]\nLPT=-1\n", -1, BoardRevision::V40, ""},
        StoredCase{"NotANumberIsTheFirstItem", "[Setup]\nLPT=abc\n", 0, BoardRevision::V40, ""},
        StoredCase{"HalfwayGoesToEven", "[Setup]\nLPT=2.5\n", 2, BoardRevision::V40, ""},
        StoredCase{"BelowMinusOneIsTheFirstItem", "[Setup]\nLPT=-5\n", 0, BoardRevision::V40, ""},
        StoredCase{"TooLargeIsTheFirstItem", "[Setup]\nLPT=1E+30\n", 0, BoardRevision::V40, ""},
        StoredCase{"EmptyPcbIsV32", "[Setup]\nPCB=\n", 0, BoardRevision::V32, ""},
        StoredCase{"OnlyFortyIsV4", "[Setup]\nPCB=\" 40\"\n", 0, BoardRevision::V32, ""}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST(SettingsFilePath, IsTheWindowsSettingsFile) {
    EXPECT_EQ(settingsFilePath("/x/config", "/home/u"), "/x/config/quellar/quellar.ini");
    EXPECT_EQ(settingsFilePath("", "/home/u"), "/home/u/.config/quellar/quellar.ini");
    EXPECT_EQ(settingsFilePath(nullptr, "/home/u"), "/home/u/.config/quellar/quellar.ini");
    EXPECT_EQ(settingsFilePath(nullptr, nullptr), "");
}

TEST(ReadStoredChoices, AMissingOrUnreadableFileGivesTheDefaults) {
    const testing::TempFolder folder;
    const auto file = folder.write("quellar.ini", "[Setup]\nLPT=2\n");
    EXPECT_EQ(readStoredChoices(file.string()).lptIndex, 2);
    EXPECT_EQ(readStoredChoices((folder.path() / "none.ini").string()).lptIndex, 0);
    EXPECT_EQ(readStoredChoices(folder.path().string()).lptIndex, 0);
    EXPECT_EQ(readStoredChoices("").revision, BoardRevision::V40);
}

}  // namespace
}  // namespace quellar::cli
