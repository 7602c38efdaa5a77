/*
 * Reads files from a temporary folder and checks the status, error and bytes that readFileBytes()
 * returns. Injected read faults at several offsets cover a failing medium; the other tests cover
 * the size limit and paths that name a pipe, a folder or nothing.
 */
#include "core/files/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "injected_faults.h"
#include "temp_folder.h"

namespace quellar::files {
namespace {

using quellar::testing::Fault;
using quellar::testing::FaultyCall;
using quellar::testing::InjectedFault;
using quellar::testing::TempFolder;

class ReadFailingAfter : public ::testing::TestWithParam<std::size_t> {};

// A medium that fails part way is a failure, whatever was read before it: never a short file.
TEST_P(ReadFailingAfter, IsADeviceErrorWithoutBytes) {
    const TempFolder folder;
    const auto path = folder.write("setup.pwm", std::string(200'000, 'x'));
    const InjectedFault fault(
        Fault{.call = FaultyCall::Read, .pathPart = "setup.pwm", .afterBytes = GetParam()});
    // The limit of 1048576 bytes is above the 200000 of the file, so the fault ends the read and
    // not the limit.
    const FileBytes read = readFileBytes(path.string(), 1 << 20);
    EXPECT_EQ(read.status, ReadStatus::DeviceError);
    EXPECT_EQ(read.error, EIO);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(fault.failures(), 1);
}

// Every offset lies below the file size: 0 fails before any byte, 65535 and 65536 lie at the 64
// KiB boundary, and 199999 lacks just the last byte.
INSTANTIATE_TEST_SUITE_P(Offsets, ReadFailingAfter,
                         ::testing::Values(0, 1, 3, 65'535, 65'536, 199'999));

TEST(ReadFileBytes, ReadsTheWholeFileOrItsFirstBytes) {
    const TempFolder folder;
    const auto path = folder.write("a.pwm", "91\r\n92\r\n");
    EXPECT_EQ(readFileBytes(path.string(), 100).bytes, "91\r\n92\r\n");
    EXPECT_EQ(readFileBytes(path.string(), 3).bytes, "91\r");
    EXPECT_EQ(readFileBytes(path.string(), 100).status, ReadStatus::Read);
}

TEST(ReadFileBytes, TellsWhatIsNoPlainFile) {
    const TempFolder folder;
    const auto fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The pipe has no writer, so a plain blocking open for reading would hang here instead of
    // returning.
    EXPECT_EQ(readFileBytes(fifo.string(), 10).status, ReadStatus::NotAFile);
    EXPECT_EQ(readFileBytes(folder.path().string(), 10).status, ReadStatus::NotAFile);
    EXPECT_EQ(readFileBytes((folder.path() / "none").string(), 10).status, ReadStatus::Missing);
}

}  // namespace
}  // namespace quellar::files
