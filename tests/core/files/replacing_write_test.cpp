/*
 * Replaces files in a temporary folder and checks that the outcome is all or nothing: either the
 * new content is there with the old file's mode, owner and group, or the old file is untouched and
 * no other entry is left. Injected faults make the write, fsync, close or rename fail, one per
 * case. The remaining tests use real files and cover the mode bits, the umask, ownership, symbolic
 * links and a missing folder.
 */
#include "core/files/replacing_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "injected_faults.h"
#include "temp_folder.h"

namespace quellar::files {
namespace {

namespace fs = std::filesystem;
using quellar::testing::contentOf;
using quellar::testing::Fault;
using quellar::testing::FaultyCall;
using quellar::testing::InjectedFault;
using quellar::testing::TempFolder;

const std::string kOld = "the operator's previous setup\r\n";
// Three pieces of four bytes, twelve in all; the write offsets of the failure cases are chosen
// against these lengths.
const std::vector<std::string_view> kNew{"91\r\n", "92\r\n", "93\r\n"};

// Counts everything in the folder under whatever name, so a temporary file left behind shows up.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

struct FailureCase {
    const char* name;
    FaultyCall call;
    std::size_t afterBytes;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailingMedium : public ::testing::TestWithParam<FailureCase> {};

// Whatever call fails, and wherever, the old file stays byte for byte and nothing is left.
TEST_P(FailingMedium, LeavesTheOldFileAsItWas) {
    const FailureCase& c = GetParam();
    // Without an old file the folder must end up empty: a failed write may not leave a partial new
    // file either.
    for (const bool oldFile : {true, false}) {
        const TempFolder folder;
        const fs::path path = folder.path() / "setup.pwm";
        if (oldFile) {
            folder.write("setup.pwm", kOld);
        }
        // Set up after the old file has been written, so that the fault cannot hit that write. It
        // lasts until the end of the loop body.
        const InjectedFault fault(
            Fault{.call = c.call, .pathPart = "setup.pwm", .afterBytes = c.afterBytes});
        const ReplaceResult result = replaceFile(path.string(), kNew);
        EXPECT_EQ(result.end, ReplaceEnd::DeviceError);
        EXPECT_EQ(result.error, EIO);
        // Exactly one failure shows both that the fault was reached and that the failed call was
        // not repeated.
        EXPECT_EQ(fault.failures(), 1);
        EXPECT_EQ(entries(folder.path()), oldFile ? 1U : 0U);
        if (oldFile) {
            EXPECT_EQ(contentOf(path), kOld);
        }
    }
}

// With four bytes to a line, 2 falls inside the first line, 8 right after the second, and 11
// leaves just the last byte unwritten.
INSTANTIATE_TEST_SUITE_P(Calls, FailingMedium,
                         ::testing::Values(FailureCase{"WriteAtOnce", FaultyCall::Write, 0},
                                           FailureCase{"WriteInTheFirstLine", FaultyCall::Write, 2},
                                           FailureCase{"WriteAfterTwoLines", FaultyCall::Write, 8},
                                           FailureCase{"WriteInTheLastByte", FaultyCall::Write, 11},
                                           FailureCase{"Fsync", FaultyCall::Fsync, 0},
                                           FailureCase{"Close", FaultyCall::Close, 0},
                                           FailureCase{"Rename", FaultyCall::Rename, 0}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Becomes part of the test name, so the case names must be unique and
                             // made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST(ReplaceFile, KeepsTheModeBits) {
    const TempFolder folder;
    const fs::path path = folder.write("setup.pwm", kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(replaceFile(path.string(), kNew).end, ReplaceEnd::Written);
    EXPECT_EQ(contentOf(path), "91\r\n92\r\n93\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(ReplaceFile, NewFileTakesTheUmask) {
    const TempFolder folder;
    // The umask belongs to the whole process, so the earlier value is put back right after the
    // call. The check in between is an EXPECT, because a failing ASSERT would leave the test
    // before that. A file asked for with 0666 then gets 0644.
    const mode_t before = ::umask(022);
    const fs::path path = folder.path() / "new.pwm";
    EXPECT_EQ(replaceFile(path.string(), kNew).end, ReplaceEnd::Written);
    ::umask(before);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644U);
}

TEST(ReplaceFile, KeepsTheOwnerAndGroupOfAnotherUsersFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: only root may give a file to another user";
    }
    const TempFolder folder;
    const fs::path path = folder.write("setup.pwm", kOld);
    // User and group get different numbers, so a mix-up of the two would show.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65533), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ASSERT_EQ(replaceFile(path.string(), kNew).end, ReplaceEnd::Written);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534U);
    EXPECT_EQ(info.st_gid, 65533U);
    EXPECT_EQ(info.st_mode & 07777, 0664U);
}

TEST(ReplaceFile, FollowsALinkToTheFileItNames) {
    const TempFolder folder;
    const fs::path real = folder.write("real.pwm", kOld);
    const fs::path link = folder.path() / "link.pwm";
    fs::create_symlink(real, link);
    ASSERT_EQ(replaceFile(link.string(), kNew).end, ReplaceEnd::Written);
    // A rename onto the path of the link itself would put a plain file in its place and leave the
    // real file old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(real), "91\r\n92\r\n93\r\n");
}

TEST(ReplaceFile, MissingFolderIsNotWritable) {
    const TempFolder folder;
    EXPECT_EQ(replaceFile((folder.path() / "none" / "a.pwm").string(), kNew).end,
              ReplaceEnd::NotWritable);
}

}  // namespace
}  // namespace quellar::files
