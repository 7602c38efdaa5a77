/*
 * Checks the settings file from finding its path to reading, damage, failed writes and links. Most
 * tests follow one path: a file is put into a temporary configuration folder, a SettingsFile is
 * opened on it, values are read or set, and then the bytes on disk are compared. Damage found on
 * opening changes the first write, which sets the old file aside before a fresh one is made.
 * Injected faults make single system calls fail, and counted calls show how often a write reaches
 * the disk. The last group needs root, as it checks what happens in a home that belongs to another
 * user.
 */
#include "core/app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "injected_faults.h"
#include "temp_folder.h"

namespace quellar::app {
namespace {

namespace fs = std::filesystem;
using quellar::testing::contentOf;
using quellar::testing::CountedCalls;
using quellar::testing::Fault;
using quellar::testing::FaultyCall;
using quellar::testing::InjectedFault;
using quellar::testing::TempFolder;

// An owner other than root, as the one of a home that root runs in under `sudo -E`.
constexpr uid_t kOtherUser = 65534;

// The configuration folder of a user, with the settings file of "quellar" in it.
struct ConfigFolder {
    // The order of these members matters: each path is built from the one above it while the
    // object is constructed.
    TempFolder root;
    fs::path config = root.path() / "config";
    fs::path file = config / "quellar" / "quellar.ini";

    // Makes the outer folder alone. The "quellar" folder below it stays missing, which the test of
    // the first write relies on.
    ConfigFolder() { fs::create_directories(config); }
    // Gives a new object that reads the file again, so a second call shows what is really on disk
    // and not what an earlier object remembers.
    SettingsFile open() const { return SettingsFile(file.string(), config.string()); }
    void store(const std::string& text) const { root.write("config/quellar/quellar.ini", text); }
};

TEST(SettingsFilePath, IsTheWindowsSettingsFile) {
    EXPECT_EQ(configurationFolder("/x/config", "/home/u"), "/x/config");
    // An empty variable counts like an unset one, and the home folder then gives the path.
    EXPECT_EQ(configurationFolder("", "/home/u"), "/home/u/.config");
    EXPECT_EQ(configurationFolder(nullptr, "/home/u"), "/home/u/.config");
    EXPECT_EQ(configurationFolder(nullptr, nullptr), "");
    EXPECT_EQ(settingsFilePath("/home/u/.config", "quellar"),
              "/home/u/.config/quellar/quellar.ini");
    // Without any folder the path stays empty, rather than becoming "/quellar/quellar.ini" at the
    // root of the disk.
    EXPECT_EQ(settingsFilePath("", "quellar"), "");
}

// The stray text becomes the fourth line of the file, and told is the part of the Hungarian
// message that must follow the line number.
struct DamagedCase {
    const char* name;
    const char* stray;
    const char* told;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// The operator's file with one damaged line: every readable key counts, the damage is told with
// the file and the line, and the first write keeps the file as it was before a fresh one.
TEST_P(DamagedFile, IsToldKeptAndWrittenAfresh) {
    const DamagedCase& c = GetParam();
    const ConfigFolder folder;
    const std::string original =
        std::string("[Setup]\nLPT=\" 1\"\nSeb=250\n") + c.stray + "\nInv1=1\nPCB=32\n";
    folder.store(original);

    SettingsFile settings = folder.open();
    EXPECT_EQ(settings.value("Setup", "LPT"), " 1");
    EXPECT_EQ(settings.value("Setup", "Seb"), "250");
    EXPECT_EQ(settings.value("Setup", "Inv1"), "1");
    EXPECT_EQ(settings.value("Setup", "PCB"), "32");
    EXPECT_NE(settings.damage().find(folder.file.string()), std::string::npos);
    EXPECT_NE(settings.damage().find(std::string("4. sor: ") + c.told), std::string::npos)
        << settings.damage();

    // Two writes on purpose: the first sets the damaged file aside, and the second must not
    // replace that copy with the fresh file. The comparison with the original below would fail if
    // it did.
    ASSERT_TRUE(settings.setValue("Setup", "LPT", " 2"));
    ASSERT_TRUE(settings.setValue("Setup", "Seb", "100"));
    EXPECT_EQ(contentOf(damagedCopyPath(folder.file.string())), original);
    // Opened anew to show that the fresh file reads without damage and that the untouched keys,
    // Inv1 and PCB, were carried over into it.
    const SettingsFile reread = folder.open();
    EXPECT_TRUE(reread.damage().empty()) << reread.damage();
    EXPECT_EQ(reread.value("Setup", "LPT"), " 2");
    EXPECT_EQ(reread.value("Setup", "Seb"), "100");
    EXPECT_EQ(reread.value("Setup", "Inv1"), "1");
    EXPECT_EQ(reread.value("Setup", "PCB"), "32");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(DamagedCase{"LineWithoutEquals", "stray", "nincs benne „=” jel"},
                      DamagedCase{"HeaderWithoutBracket", "[Setup",
                                  "a szakasz neve után hiányzik a „]”"},
                      DamagedCase{"EmptyKey", "=1", "hiányzik a kulcs neve"},
                      DamagedCase{"UnclosedQuote", "Port=\"sim", "az idézőjel nincs lezárva"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(SettingsFile, SoundFileIsNeitherToldNorCopied) {
    const ConfigFolder folder;
    folder.store("[Setup]\nLPT=\" 1\"\n");
    SettingsFile settings = folder.open();
    EXPECT_TRUE(settings.damage().empty());
    ASSERT_TRUE(settings.setValue("Setup", "Seb", "1,5"));
    EXPECT_FALSE(fs::exists(damagedCopyPath(folder.file.string())));
    // The value with a comma is written in quotes, and the quotes that keep the leading blank of
    // LPT stay.
    EXPECT_EQ(contentOf(folder.file), "[Setup]\nLPT=\" 1\"\nSeb=\"1,5\"\n");
}

TEST(SettingsFile, MissingFileAndFolderAreCreatedOnTheFirstWrite) {
    const ConfigFolder folder;
    SettingsFile settings = folder.open();
    EXPECT_TRUE(settings.damage().empty());
    // A missing key gives no value, not an empty text, so the caller can tell when to use its
    // default.
    EXPECT_EQ(settings.value("Setup", "LPT"), std::nullopt);
    ASSERT_TRUE(settings.setValue("Setup", "PCB", "32"));
    EXPECT_EQ(contentOf(folder.file), "[Setup]\nPCB=32\n");
}

struct UnreadableCase {
    const char* name;
    bool folderInstead;      // a folder stands where the file should be
    std::size_t readBefore;  // the bytes that read before the medium fails
    const char* told;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

// Nothing of a file that cannot be read counts; it is told and kept before a fresh one.
TEST_P(UnreadableFile, GivesTheDefaultsAndIsKept) {
    const UnreadableCase& c = GetParam();
    const ConfigFolder folder;
    if (c.folderInstead) {
        fs::create_directories(folder.file);
    } else {
        // The case with ten bytes gets as far as "[Setup]", its line break and "LP", so the error
        // comes in the middle of a key.
        folder.store("[Setup]\nLPT=\" 1\"\nSeb=250\n");
    }
    const std::string before = c.folderInstead ? "" : contentOf(folder.file);
    // An optional, so that the object can be made inside the block with the fault and live on
    // after it. The later write and the comparisons then run with reads working again.
    std::optional<SettingsFile> settings;
    {
        const InjectedFault fault(
            Fault{.call = FaultyCall::Read, .pathPart = "quellar.ini", .afterBytes = c.readBefore});
        settings.emplace(folder.open());
        // A folder is turned down before any read could fail, so the fault stays unused there. For
        // a file, one failure means that the read is not tried again.
        EXPECT_EQ(fault.failures(), c.folderInstead ? 0 : 1);
    }
    EXPECT_NE(settings->damage().find(c.told), std::string::npos) << settings->damage();
    EXPECT_EQ(settings->value("Setup", "LPT"), std::nullopt);
    ASSERT_TRUE(settings->setValue("Setup", "Seb", "100"));
    EXPECT_TRUE(fs::exists(damagedCopyPath(folder.file.string())));
    // A folder set aside has no content to compare, so that case checks just that it exists.
    if (!c.folderInstead) {
        EXPECT_EQ(contentOf(damagedCopyPath(folder.file.string())), before);
    }
    // LPT is gone from the fresh file: what could not be read is not carried over and remains in
    // the copy.
    EXPECT_EQ(contentOf(folder.file), "[Setup]\nSeb=100\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(UnreadableCase{"ReadErrorAtOnce", false, 0, "nem olvasható"},
                      UnreadableCase{"ReadErrorAfterTenBytes", false, 10, "nem olvasható"},
                      UnreadableCase{"FolderInstead", true, 0, "nem közönséges fájl"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST(SettingsFile, OversizedFileCountsByItsStartAndIsKept) {
    const ConfigFolder folder;
    const std::string original = "[Setup]\nLPT=\" 1\"\n" + std::string(1 << 20, ';') + "\nPCB=32\n";
    folder.store(original);
    SettingsFile settings = folder.open();
    EXPECT_NE(settings.damage().find("több mint 1 MiB"), std::string::npos);
    EXPECT_EQ(settings.value("Setup", "LPT"), " 1");
    EXPECT_EQ(settings.value("Setup", "PCB"), std::nullopt);
    ASSERT_TRUE(settings.setValue("Setup", "Seb", "100"));
    // Compared with the whole original, so the part past the limit must be in the copy as well.
    EXPECT_EQ(contentOf(damagedCopyPath(folder.file.string())), original);
}

TEST(SettingsFile, FailedWriteLeavesTheOldFile) {
    const ConfigFolder folder;
    folder.store("[Setup]\nLPT=\" 1\"\n");
    SettingsFile settings = folder.open();
    // Fails the steps of a write one after the other on the same object. The old content must
    // survive each of them, so new content may not go straight into the file; the rename puts it
    // in place.
    for (const FaultyCall call : {FaultyCall::Write, FaultyCall::Fsync, FaultyCall::Rename}) {
        const InjectedFault fault(Fault{.call = call, .pathPart = "quellar.ini", .afterBytes = 4});
        EXPECT_FALSE(settings.setValue("Setup", "LPT", " 2"));
        // In the second and third round LPT was already set to " 2" by the round before, yet the
        // write must be tried again and meet its fault.
        EXPECT_EQ(fault.failures(), 1);
        EXPECT_EQ(contentOf(folder.file), "[Setup]\nLPT=\" 1\"\n");
    }
    // One entry in the folder means that the failed writes left neither an unfinished file nor a
    // copy behind.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.file.parent_path()), fs::directory_iterator()),
        1);
}

// The operator's choices at the end of a run, stored together.
const std::vector<std::pair<std::string, std::string>> kEndChoices{
    {"LPT", " 1"}, {"Seb", "250"}, {"Inv0", "1"}, {"Inv1", "0"}, {"Inv2", "0"}};
// What a fresh file holds after kEndChoices: the keys in the order they were given, with quotes
// where a leading blank must be kept.
const char* const kEndChoicesText = "[Setup]\nLPT=\" 1\"\nSeb=250\nInv0=1\nInv1=0\nInv2=0\n";

// What the inode and the modification time of a file are: a rewrite changes both.
std::pair<ino_t, timespec> stampOf(const fs::path& path) {
    // Zeroed, because the check below does not stop the function and a failed call would otherwise
    // return values that were never set. ASSERT_EQ cannot be used here, as it needs a function
    // that returns nothing.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_mtim};
}

// timespec has no comparison of its own, so seconds and nanoseconds are compared one by one.
bool sameStamp(const std::pair<ino_t, timespec>& a, const std::pair<ino_t, timespec>& b) {
    return a.first == b.first && a.second.tv_sec == b.second.tv_sec &&
           a.second.tv_nsec == b.second.tv_nsec;
}

// A run that changes nothing has no rename, a normal write has one, and a write over a damaged
// file has two.
struct TogetherCase {
    const char* name;
    const char* before;  // the file as the run found it; null: none
    int renames;         // the damaged file's keeping is a rename too
    const char* after;
};

void PrintTo(const TogetherCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesSetTogether : public ::testing::TestWithParam<TogetherCase> {};

// Every write syncs the file and its folder, which a slow home makes the operator wait for:
// values stored together are written once, and not at all when the file holds them already.
TEST_P(ValuesSetTogether, AreWrittenOnceOrNotAtAll) {
    const TogetherCase& c = GetParam();
    const ConfigFolder folder;
    if (c.before != nullptr) {
        folder.store(c.before);
        // Moves the file an hour into the past, so that a rewrite cannot end up with the same time
        // as the original. It has to happen before the stamp is taken.
        fs::last_write_time(folder.file, fs::last_write_time(folder.file) - std::chrono::hours(1));
    }
    const auto stamp = c.before != nullptr ? stampOf(folder.file) : std::pair<ino_t, timespec>{};
    SettingsFile settings = folder.open();
    // Made after the file was opened, so just the calls of setValues count. The path part ends at
    // the folder, so that a sync of the folder matches as well as one of the file in it.
    const CountedCalls counted((folder.root.path().filename() / "config" / "quellar").string());
    EXPECT_TRUE(settings.setValues("Setup", kEndChoices));
    std::cout << c.name << ": " << counted.renames() << " renames, " << counted.fsyncs()
              << " fsyncs\n";
    EXPECT_EQ(counted.renames(), c.renames);
    // One sync for the file and one for its folder. Setting a damaged file aside adds a rename but
    // no sync, so two renames still go with two syncs.
    EXPECT_EQ(counted.fsyncs(), c.renames == 0 ? 0 : 2);
    EXPECT_EQ(contentOf(folder.file), c.after);
    EXPECT_TRUE(settings.writeFailure().empty()) << settings.writeFailure();
    if (c.renames == 0) {
        EXPECT_TRUE(sameStamp(stampOf(folder.file), stamp));
    }
}

// The case written by hand has other line ends, another order and blanks around a sign. It must
// stay byte for byte, so the comparison goes by values and not by text. The damaged case holds the
// same values too, but is written because of its stray line.
INSTANTIATE_TEST_SUITE_P(
    Files, ValuesSetTogether,
    ::testing::Values(
        TogetherCase{"NoFileYet", nullptr, 1, kEndChoicesText},
        TogetherCase{"OneValueChanged",
                     "[Setup]\nLPT=\" 1\"\nSeb=100\nInv0=1\nInv1=0\nInv2=0\nPCB=32\n", 1,
                     "[Setup]\nLPT=\" 1\"\nSeb=250\nInv0=1\nInv1=0\nInv2=0\nPCB=32\n"},
        TogetherCase{
            "SameValuesByHand",
            "[Setup]\r\nPCB=32\r\nSeb = 250\r\nLPT=\" 1\"\r\nInv0=1\r\nInv1=0\r\nInv2=0\r\n", 0,
            "[Setup]\r\nPCB=32\r\nSeb = 250\r\nLPT=\" 1\"\r\nInv0=1\r\nInv1=0\r\nInv2=0\r\n"},
        TogetherCase{"SameValuesInADamagedFile",
                     "[Setup]\nLPT=\" 1\"\nSeb=250\nstray\nInv0=1\nInv1=0\nInv2=0\n", 2,
                     kEndChoicesText}),
    [](const ::testing::TestParamInfo<TogetherCase>& info) { return info.param.name; });

// A write that failed leaves the file behind what the program holds: the same values stored
// together again are written, and the failure is told until a write succeeds.
TEST(SettingsFile, SameValuesAfterAFailedWriteAreWritten) {
    const ConfigFolder folder;
    folder.store(kEndChoicesText);
    SettingsFile settings = folder.open();
    {
        const InjectedFault fault(Fault{.call = FaultyCall::Rename, .pathPart = "quellar.ini"});
        EXPECT_FALSE(settings.setValue("Setup", "PCB", "32"));
    }
    EXPECT_NE(settings.writeFailure().find(folder.file.string()), std::string::npos);
    {
        const InjectedFault fault(Fault{.call = FaultyCall::Fsync, .pathPart = "quellar.ini"});
        // The file already holds these values, so without the failed write before it this call
        // would have nothing to do. The one counted failure shows that it did try to write.
        EXPECT_FALSE(settings.setValues("Setup", kEndChoices));
        EXPECT_EQ(fault.failures(), 1);
    }
    EXPECT_FALSE(settings.writeFailure().empty());
    EXPECT_EQ(contentOf(folder.file), kEndChoicesText);
    EXPECT_TRUE(settings.setValues("Setup", kEndChoices));
    EXPECT_TRUE(settings.writeFailure().empty()) << settings.writeFailure();
    // PCB comes from the first call, whose write failed: the object kept the value, and the next
    // good write stores it.
    EXPECT_EQ(contentOf(folder.file), std::string(kEndChoicesText) + "PCB=32\n");
}

// Running as root in a home that belongs to someone else: the paths to check.
class AsRootInAnotherHome : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies below can count on
        // being root.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root: the guard acts only for a process running as root";
        }
        fs::create_directories(m_folder.file.parent_path());
        // The owner of this folder makes it someone else's home. The "quellar" folder inside stays
        // with root.
        ASSERT_EQ(::chown(m_folder.config.c_str(), kOtherUser, kOtherUser), 0);
        // Lies next to the configuration folder in the same temporary root, so the tests do not
        // touch the system's own file of that name.
        m_outside = m_folder.root.write("outside/passwd", "root:x:0:0\n");
    }

    ConfigFolder m_folder;
    fs::path m_outside;
};

TEST_F(AsRootInAnotherHome, FileLinkedOutsideIsRefused) {
    fs::create_symlink(m_outside, m_folder.file);
    SettingsFile settings = m_folder.open();
    EXPECT_NE(settings.refusal().find(m_folder.file.string()), std::string::npos);
    EXPECT_FALSE(settings.setValue("Setup", "LPT", " 0"));
    EXPECT_EQ(contentOf(m_outside), "root:x:0:0\n");
    // A rename onto the link would have left the target alone but put a plain file in place of the
    // link, so the link is checked by itself.
    EXPECT_TRUE(fs::is_symlink(m_folder.file));
}

TEST_F(AsRootInAnotherHome, FolderLinkedOutsideIsRefused) {
    // This remove works on empty folders alone, which holds because SetUp has put nothing into it.
    fs::remove(m_folder.file.parent_path());
    fs::create_symlink(m_outside.parent_path(), m_folder.file.parent_path());
    SettingsFile settings = m_folder.open();
    EXPECT_FALSE(settings.refusal().empty());
    EXPECT_FALSE(settings.setValue("Setup", "LPT", " 0"));
    EXPECT_FALSE(fs::exists(m_outside.parent_path() / "quellar.ini"));
}

TEST_F(AsRootInAnotherHome, LinkInsideTheFolderIsFollowed) {
    const fs::path real = m_folder.root.write("config/kept.ini", "[Setup]\nLPT=\" 1\"\n");
    fs::create_symlink(real, m_folder.file);
    SettingsFile settings = m_folder.open();
    EXPECT_TRUE(settings.refusal().empty()) << settings.refusal();
    EXPECT_TRUE(settings.setValue("Setup", "LPT", " 2"));
    // The target has the new value, so the write went through the link. Links as such are not
    // refused, just those that lead out of the configuration folder.
    EXPECT_EQ(contentOf(real), "[Setup]\nLPT=\" 2\"\n");
}

TEST_F(AsRootInAnotherHome, NewFileAndFolderBelongToTheUser) {
    // Both levels must be missing, so that the write has to create the folder as well as the file.
    fs::remove(m_folder.file.parent_path());
    SettingsFile settings = m_folder.open();
    ASSERT_TRUE(settings.setValue("Setup", "LPT", " 0"));
    // What root creates belongs to root by default, so both must have been handed to the owner of
    // the configuration folder.
    for (const fs::path& made : {m_folder.file.parent_path(), m_folder.file}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kOtherUser) << made;
    }
}

}  // namespace
}  // namespace quellar::app
