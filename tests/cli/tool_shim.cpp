// Loaded into quellar-cli with LD_PRELOAD by the tool tests: a ppdev device that is a plain file
// of the fake root (--root), port instructions granted without reaching the hardware, and, with
// QUELLAR_TEST_NO_WATCHDOG set, a watchdog whose executable cannot be run.
//
// The ppdev requests on a plain file act as a claimed port would: each write of the data or the
// control register is appended to the file as "data <value> <ns>" or "control <value> <ns>", the
// time from the monotonic clock; a read gives back what was last written. ioperm and iopl succeed
// without granting anything, so an in or out instruction that a program still executed would
// fault rather than reach a device of the machine. The watchdog is started as "/proc/self/exe
// --watchdog ..."; that exec fails with EACCES, as on a file system mounted noexec.
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <linux/ppdev.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Read once at load: the watchdog's exec runs in a child forked from a process with threads.
const bool kNoWatchdog = std::getenv("QUELLAR_TEST_NO_WATCHDOG") != nullptr;

// parport_pc's control byte for a freshly registered device.
unsigned char control = 0x0C;
unsigned char data = 0x00;

bool plainFile(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void note(int descriptor, const char* what, unsigned char value) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%s %u %lld\n", what, static_cast<unsigned>(value),
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    [[maybe_unused]] const ssize_t written =
        ::write(descriptor, line, static_cast<std::size_t>(length));
}

bool startsTheWatchdog(const char* path, char* const argv[]) {
    return kNoWatchdog && std::strcmp(path, "/proc/self/exe") == 0 && argv[0] != nullptr &&
           argv[1] != nullptr && std::strcmp(argv[1], "--watchdog") == 0;
}

}  // namespace

extern "C" int ioctl(int descriptor, unsigned long request, ...) noexcept {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (plainFile(descriptor)) {
        auto* value = static_cast<unsigned char*>(argument);
        switch (request) {
            case PPCLAIM:
            case PPRELEASE:
                return 0;
            case PPRCONTROL:
                *value = control;
                return 0;
            case PPRDATA:
                *value = data;
                return 0;
            case PPWCONTROL:
                control = *value;
                note(descriptor, "control", control);
                return 0;
            case PPWDATA:
                data = *value;
                note(descriptor, "data", data);
                return 0;
            default:
                break;
        }
    }
    return static_cast<int>(::syscall(SYS_ioctl, descriptor, request, argument));
}

extern "C" int ioperm(unsigned long, unsigned long, int) noexcept {
    return 0;
}

extern "C" int iopl(int) noexcept {
    return 0;
}

extern "C" int execve(const char* path, char* const argv[], char* const environment[]) noexcept {
    if (startsTheWatchdog(path, argv)) {
        errno = EACCES;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_execve, path, argv, environment));
}

extern "C" int execv(const char* path, char* const argv[]) noexcept {
    return execve(path, argv, environ);
}
