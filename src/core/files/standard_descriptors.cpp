#include "core/files/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quellar::files {

namespace {

bool isClosed(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Every number below `descriptor` is open by now, so the open takes this one. Not closed on exec:
// a program started from here (the watchdog) finds its standard descriptors in place as well.
bool fill(int descriptor) {
    if (!isClosed(descriptor)) {
        return false;
    }
    ::open("/dev/null", O_RDWR);
    return true;
}

}  // namespace

ClosedStandardDescriptors openClosedStandardDescriptors() {
    ClosedStandardDescriptors closed;
    closed.input = fill(STDIN_FILENO);
    closed.output = fill(STDOUT_FILENO);
    closed.error = fill(STDERR_FILENO);
    return closed;
}

}  // namespace quellar::files
