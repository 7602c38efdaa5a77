#include "core/files/private_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/descriptor_reserve.h"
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

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(PrivateFolder, IsMadeForTheUserAloneAndTheFileReplaced) {
    const TempFolder base;
    const std::string folder = privateFolderPath(base.path().string(), "quellar", "operator");
    EXPECT_EQ(folder, base.path().string() + "/quellar-operator");
    ASSERT_EQ(replaceInPrivateFolder(folder, "copy.pwm", "77\r\n").end, ReplaceEnd::Written);
    ASSERT_EQ(replaceInPrivateFolder(folder, "copy.pwm", "78\r\n").end, ReplaceEnd::Written);
    EXPECT_EQ(contentOf(fs::path(folder) / "copy.pwm"), "78\r\n");
    EXPECT_EQ(modeOf(folder), mode_t{0700});
    EXPECT_EQ(modeOf(fs::path(folder) / "copy.pwm"), mode_t{0600});
    // Nothing of the replaced copy or of the new one's start is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(isPrivateFolder(folder));
}

struct Planted {
    const char* name;
    void (*plant)(const fs::path& folder, const fs::path& elsewhere);
    int error;
};

const Planted kPlanted[] = {
    {"LinkToAFolder",
     [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_directory_symlink(elsewhere, folder);
     },
     ENOTDIR},
    {"FolderOthersMayEnter",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         ::chmod(folder.c_str(), 0755);
     },
     EPERM},
    {"File", [](const fs::path& folder, const fs::path&) { std::ofstream(folder) << "x"; },
     ENOTDIR},
};

void PrintTo(const Planted& planted, std::ostream* out) {
    *out << planted.name;
}

class PlantedFolder : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedFolder, IsRefusedAndNothingIsWrittenThroughIt) {
    const TempFolder base;
    const fs::path elsewhere = base.path() / "elsewhere";
    fs::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    const fs::path folder = base.path() / "quellar-operator";
    GetParam().plant(folder, elsewhere);
    const ReplaceResult result = replaceInPrivateFolder(folder.string(), "copy.pwm", "77\r\n");
    EXPECT_EQ(result.end, ReplaceEnd::NotWritable);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_FALSE(isPrivateFolder(folder.string()));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedFolder, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrivateFolder, FolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    const TempFolder base;
    const fs::path folder = base.path() / "quellar-operator";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const ReplaceResult result = replaceInPrivateFolder(folder.string(), "copy.pwm", "77\r\n");
    EXPECT_EQ(result.end, ReplaceEnd::NotWritable);
    EXPECT_EQ(result.error, EPERM);
    EXPECT_FALSE(fs::exists(folder / "copy.pwm"));
}

TEST(PrivateFolder, FailedSyncLeavesTheOldCopy) {
    const TempFolder base;
    const std::string folder = (base.path() / "quellar-operator").string();
    ASSERT_EQ(replaceInPrivateFolder(folder, "copy.pwm", "77\r\n").end, ReplaceEnd::Written);
    const InjectedFault fault(Fault{.call = FaultyCall::Fsync, .pathPart = "copy.pwm."});
    const ReplaceResult result = replaceInPrivateFolder(folder, "copy.pwm", "78\r\n");
    EXPECT_EQ(result.end, ReplaceEnd::DeviceError);
    EXPECT_EQ(result.error, 5);
    EXPECT_EQ(contentOf(fs::path(folder) / "copy.pwm"), "77\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// In a child of its own, as the open-file limit is the process's: the reserve taken at the start
// is what lets the copy be written once every other descriptor is used up.
TEST(DescriptorReserve, FreesWhatTheLastWriteNeedsWhenTheLimitIsReached) {
    const TempFolder base;
    const std::string folder = (base.path() / "quellar-operator").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit low{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &low);
        DescriptorReserve reserve;
        while (::dup(STDERR_FILENO) >= 0) {
        }
        const bool refusedFirst =
            errno == EMFILE && replaceInPrivateFolder(folder, "copy.pwm", "77\r\n").error == EMFILE;
        reserve.release();
        const bool writtenThen =
            replaceInPrivateFolder(folder, "copy.pwm", "77\r\n").end == ReplaceEnd::Written;
        ::_exit(refusedFirst ? (writtenThen ? 0 : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the limit did not stop the write, 2: the reserve did not help";
    EXPECT_EQ(contentOf(fs::path(folder) / "copy.pwm"), "77\r\n");
}

}  // namespace
}  // namespace quellar::files
