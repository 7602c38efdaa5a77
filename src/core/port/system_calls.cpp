/*
 * Forwards each call to the system, with m_root put before the paths and failures turned into the
 * interface's form. Calls that return a status go through resultOf, while file and directory
 * reading report failure by an empty optional or a shorter list.
 */
#include "core/port/system_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace quellar::port {

namespace {

// Wraps the call directly, so nothing can change errno in between. A failed open with ENOENT (2)
// comes back as -2.
int resultOf(int returned) {
    return returned < 0 ? -errno : returned;
}

// The microseconds field must stay below one million, so 1,500,000 becomes 1 s and 500,000 µs.
timeval timeValue(std::chrono::microseconds time) {
    return {static_cast<time_t>(time.count() / 1000000),
            static_cast<suseconds_t>(time.count() % 1000000)};
}

}  // namespace

RealSystemCalls::RealSystemCalls(std::string root) : m_root(std::move(root)) {}

int RealSystemCalls::openDevice(const std::string& path) {
    return resultOf(::open((m_root + path).c_str(), O_RDWR | O_CLOEXEC));
}

int RealSystemCalls::close(int descriptor) {
    return resultOf(::close(descriptor));
}

int RealSystemCalls::ioctl(int descriptor, unsigned long request, void* argument) {
    return resultOf(::ioctl(descriptor, request, argument));
}

#if defined(__x86_64__) || defined(__i386__)

int RealSystemCalls::ioperm(unsigned long from, unsigned long count, bool enable) {
    return resultOf(::ioperm(from, count, enable ? 1 : 0));
}

int RealSystemCalls::iopl(int level) {
    return resultOf(::iopl(level));
}

std::uint8_t RealSystemCalls::inb(std::uint16_t address) {
    return ::inb(address);
}

void RealSystemCalls::outb(std::uint8_t value, std::uint16_t address) {
    ::outb(value, address);
}

#else

// Only x86 processors have a separate I/O address space; the direct back-end refuses to open
// here, so the port instructions are never reached.
int RealSystemCalls::ioperm(unsigned long, unsigned long, bool) {
    return -ENOSYS;
}

int RealSystemCalls::iopl(int) {
    return -ENOSYS;
}

std::uint8_t RealSystemCalls::inb(std::uint16_t) {
    return 0xFF;
}

void RealSystemCalls::outb(std::uint8_t, std::uint16_t) {}

#endif

std::optional<std::string> RealSystemCalls::readFile(const std::string& path) {
    std::ifstream file(m_root + path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    // For an empty file this sets the fail bit of `content`, not of `file`, so the caller gets an
    // empty string rather than nothing.
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return content.str();
}

std::vector<std::string> RealSystemCalls::listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw on a directory error: a missing directory ends the loop at
    // once, and an error midway keeps the names found so far.
    for (std::filesystem::directory_iterator entry(m_root + path, error), end;
         !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    // The iterator promises no order. Names compare as text, so parport10 comes before parport2.
    std::sort(names.begin(), names.end());
    return names;
}

int RealSystemCalls::setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) {
    // itimerval holds the repeat interval first and the first expiry second, the reverse of the
    // parameters.
    const itimerval timer{timeValue(every), timeValue(first)};
    return resultOf(::setitimer(ITIMER_REAL, &timer, nullptr));
}

SystemCalls& systemCalls() {
    static RealSystemCalls calls;
    return calls;
}

std::string RealSystemCalls::lockFolder() {
    for (const char* folder : {"/run/lock", "/tmp"}) {
        const std::string path = m_root + folder;
        // Creating a file in a folder takes both write and search permission.
        if (::access(path.c_str(), W_OK | X_OK) == 0) {
            return path;
        }
    }
    return {};
}

}  // namespace quellar::port
