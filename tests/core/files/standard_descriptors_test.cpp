// The standard descriptors a program was started without are filled before it opens anything.
#include "core/files/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

namespace quellar::files {
namespace {

struct ClosedCase {
    const char* name;
    std::array<bool, 3> closed;  // descriptors 0, 1, 2
};

void PrintTo(const ClosedCase& c, std::ostream* out) {
    *out << c.name;
}

// What the child process found wrong, as its exit status.
enum Finding : int {
    Fine = 0,
    WrongAnswer,
    LeftClosed,
    NotDevNull,
    NotWritable,
    OpenDescriptorChanged,
    NextFileTookAStandardNumber,
};

struct stat statusOf(int descriptor) {
    struct stat status {};
    ::fstat(descriptor, &status);
    return status;
}

// Runs in a child process of its own (a death test), which may close its standard descriptors.
Finding closeAndFill(const ClosedCase& test) {
    struct stat devNull {};
    ::stat("/dev/null", &devNull);
    std::array<struct stat, 3> before{};
    for (int fd = 0; fd < 3; ++fd) {
        before[fd] = statusOf(fd);
        if (test.closed[fd]) {
            ::close(fd);
        }
    }
    const ClosedStandardDescriptors closed = openClosedStandardDescriptors();
    if (closed != ClosedStandardDescriptors{test.closed[0], test.closed[1], test.closed[2]}) {
        return WrongAnswer;
    }
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1) {
            return LeftClosed;
        }
        const struct stat now = statusOf(fd);
        if (test.closed[fd]) {
            if (!S_ISCHR(now.st_mode) || now.st_rdev != devNull.st_rdev) {
                return NotDevNull;
            }
            if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) {
                return NotWritable;
            }
        } else if (now.st_dev != before[fd].st_dev || now.st_ino != before[fd].st_ino) {
            return OpenDescriptorChanged;
        }
    }
    // The port's device or record, opened next, gets a number of its own.
    const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return next > STDERR_FILENO ? Fine : NextFileTookAStandardNumber;
}

class ClosedAtStart : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedAtStart, AreOpenedOnDevNullAndTheOthersLeftAlone) {
    EXPECT_EXIT(std::_Exit(closeAndFill(GetParam())), ::testing::ExitedWithCode(Fine), "");
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedAtStart,
                         ::testing::Values(ClosedCase{"None", {false, false, false}},
                                           ClosedCase{"Input", {true, false, false}},
                                           ClosedCase{"OutputAndError", {false, true, true}},
                                           ClosedCase{"InputAndError", {true, false, true}},
                                           ClosedCase{"All", {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::files
