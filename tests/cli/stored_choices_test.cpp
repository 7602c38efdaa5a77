#include "stored_choices.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/files/replacing_write.h"
#include "temp_folder.h"

namespace quellar::cli {
namespace {

using board::BoardRevision;

// The choices in the file at `path`, read as the tool reads its settings file.
StoredChoices readStoredChoices(const std::string& path) {
    return storedChoices(app::SettingsFile(path, files::parentFolder(path)));
}

struct StoredCase {
    const char* name;
    const char* ini;
    // Compared as text, blank included; nullopt means that the key is not there, which differs
    // from a stored "-1".
    std::optional<std::string> lpt;
    BoardRevision revision;
    const char* port;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredChoicesOf : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredChoicesOf, AreTheWindowsKeysOfSectionSetup) {
    const StoredCase& c = GetParam();
    const quellar::testing::TempFolder folder;
    const StoredChoices choices =
        readStoredChoices(folder.write("quellar/quellar.ini", c.ini).string());
    EXPECT_EQ(choices.lpt, c.lpt);
    EXPECT_EQ(choices.revision, c.revision);
    EXPECT_EQ(choices.port, c.port);
}

// A missing PCB key gives V40, but a key that is there with other text than "40" gives V32: both
// the empty value and " 40", whose blank the quotes keep, do so.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredChoicesOf,
    ::testing::Values(
        StoredCase{"NothingStored", "", std::nullopt, BoardRevision::V40, ""},
        StoredCase{"AsTheWindowWrites", "[Setup]\nLPT=\" 1\"\nPCB=32\nPort=sim\n", " 1",
                   BoardRevision::V32, "sim"},
        StoredCase{"NoSelection", "[Setup]\nLPT=-1\n", "-1", BoardRevision::V40, ""},
        StoredCase{"OtherSectionsAreNotTheWindows", "[General]\nLPT=2\nPCB=32\nPort=sim\n",
                   std::nullopt, BoardRevision::V40, ""},
        StoredCase{"EmptyPcbIsV32", "[Setup]\nPCB=\n", std::nullopt, BoardRevision::V32, ""},
        StoredCase{"OnlyFortyIsV4", "[Setup]\nPCB=\" 40\"\n", std::nullopt, BoardRevision::V32, ""},
        // One damaged line leaves the keys after it as they are, as the window reads them.
        StoredCase{"AfterADamagedLine", "[Setup]\nstray\nLPT=\" 1\"\nPCB=32\n", " 1",
                   BoardRevision::V32, ""}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// The first expectation shows that the file gives a value, so the nullopt for a missing file and
// for a folder comes from the path alone.
TEST(ReadStoredChoices, AMissingOrUnreadableFileGivesTheDefaults) {
    const quellar::testing::TempFolder folder;
    const auto file = folder.write("quellar.ini", "[Setup]\nLPT=2\n");
    EXPECT_EQ(readStoredChoices(file.string()).lpt, "2");
    EXPECT_EQ(readStoredChoices((folder.path() / "none.ini").string()).lpt, std::nullopt);
    EXPECT_EQ(readStoredChoices(folder.path().string()).lpt, std::nullopt);
    EXPECT_EQ(readStoredChoices("").revision, BoardRevision::V40);
}

}  // namespace
}  // namespace quellar::cli
