/*
 * Puts its own read, write, fsync, fdatasync, close and rename in front of the C library's, so a
 * test can make one of them fail or count the calls that reach the disk. The test's scope objects
 * set two process-wide states, one for the armed fault and one for the counters, and the wrappers
 * look at these on each call. A call that matches no fault goes on to the real function unchanged.
 */
#include "injected_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

namespace quellar::testing {

namespace {

struct Armed {
    Fault fault;
    std::size_t passed = 0;
    int failures = 0;
};

// Held inside a function so that it is constructed on first use: a wrapper may be called while
// other static objects are still being initialised.
std::optional<Armed>& armed() {
    static std::optional<Armed> state;
    return state;
}

struct Counting {
    std::string pathPart;
    int fsyncs = 0;
    int renames = 0;
};

std::optional<Counting>& counting() {
    static std::optional<Counting> state;
    return state;
}

// RTLD_NEXT searches the objects after this one, so it finds the library's function; an ordinary
// lookup could return the wrapper itself and recurse without end.
template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool pathHolds(const char* path, const std::string& part) {
    return path != nullptr && std::string(path).find(part) != std::string::npos;
}

// Recovers the path from the descriptor through its link in /proc, so the wrappers need no record
// of what was opened. A descriptor that is not open has no link and never matches.
bool descriptorHolds(int fd, const std::string& part) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // One byte is kept back because readlink does not terminate what it writes.
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) {
        return false;
    }
    target[length] = '\0';
    return pathHolds(target, part);
}

void countSync(int fd) {
    if (auto& state = counting(); state && descriptorHolds(fd, state->pathPart)) {
        ++state->fsyncs;
    }
}

// A rename counts once even if both names contain the part.
void countRename(const char* from, const char* to) {
    if (auto& state = counting();
        state && (pathHolds(from, state->pathPart) || pathHolds(to, state->pathPart))) {
        ++state->renames;
    }
}

Armed* faultFor(FaultyCall call, int fd) {
    auto& state = armed();
    // The link is looked up last, so with nothing armed, or another call armed, no readlink is
    // made for the fault.
    if (!state || state->fault.call != call || !descriptorHolds(fd, state->fault.pathPart)) {
        return nullptr;
    }
    return &*state;
}

// The bytes a read or write may still move, -1 when it is to fail now.
ssize_t allowance(Armed& state, std::size_t wanted) {
    // With afterBytes 10 and writes of 6 bytes, the first moves 6, the second is cut to 4, and the
    // third finds nothing left and fails. With afterBytes 0 the very first call fails.
    const std::size_t left =
        state.fault.afterBytes - std::min(state.passed, state.fault.afterBytes);
    if (left == 0) {
        ++state.failures;
        errno = state.fault.error;
        return -1;
    }
    const std::size_t now = std::min(left, wanted);
    // Counts the bytes granted, not those the real call then moves, over all matching descriptors
    // together.
    state.passed += now;
    return static_cast<ssize_t>(now);
}

int failNow(Armed& state) {
    ++state.failures;
    errno = state.fault.error;
    return -1;
}

}  // namespace

// There is one slot: arming again replaces the fault and starts its byte and failure counts from
// zero.
InjectedFault::InjectedFault(Fault fault) {
    armed() = Armed{std::move(fault)};
}

InjectedFault::~InjectedFault() {
    armed().reset();
}

int InjectedFault::failures() const {
    return armed() ? armed()->failures : 0;
}

CountedCalls::CountedCalls(std::string pathPart) {
    counting() = Counting{std::move(pathPart)};
}

CountedCalls::~CountedCalls() {
    counting().reset();
}

int CountedCalls::fsyncs() const {
    return counting() ? counting()->fsyncs : 0;
}

int CountedCalls::renames() const {
    return counting() ? counting()->renames : 0;
}

}  // namespace quellar::testing

using quellar::testing::FaultyCall;

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = quellar::testing::next<ssize_t (*)(int, void*, size_t)>("read");
    if (auto* state = quellar::testing::faultFor(FaultyCall::Read, fd)) {
        const ssize_t allowed = quellar::testing::allowance(*state, count);
        return allowed < 0 ? -1 : real(fd, buffer, static_cast<size_t>(allowed));
    }
    return real(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = quellar::testing::next<ssize_t (*)(int, const void*, size_t)>("write");
    if (auto* state = quellar::testing::faultFor(FaultyCall::Write, fd)) {
        const ssize_t allowed = quellar::testing::allowance(*state, count);
        return allowed < 0 ? -1 : real(fd, buffer, static_cast<size_t>(allowed));
    }
    return real(fd, buffer, count);
}

int fsync(int fd) {
    static const auto real = quellar::testing::next<int (*)(int)>("fsync");
    // Counted before the fault is considered, so a sync that is made to fail still counts.
    quellar::testing::countSync(fd);
    if (auto* state = quellar::testing::faultFor(FaultyCall::Fsync, fd)) {
        return quellar::testing::failNow(*state);
    }
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = quellar::testing::next<int (*)(int)>("fdatasync");
    quellar::testing::countSync(fd);
    // Shares the Fsync fault, so code may use either call to flush and still meet it.
    if (auto* state = quellar::testing::faultFor(FaultyCall::Fsync, fd)) {
        return quellar::testing::failNow(*state);
    }
    return real(fd);
}

int close(int fd) {
    static const auto real = quellar::testing::next<int (*)(int)>("close");
    // The path must be matched before the real close, as the descriptor's link is gone afterwards.
    if (auto* state = quellar::testing::faultFor(FaultyCall::Close, fd)) {
        // The descriptor is gone either way, as the kernel does it.
        real(fd);
        // Comes after the real close so that the injected errno is the one the caller sees.
        return quellar::testing::failNow(*state);
    }
    return real(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = quellar::testing::next<int (*)(const char*, const char*)>("rename");
    quellar::testing::countRename(from, to);
    auto& state = quellar::testing::armed();
    if (state && state->fault.call == FaultyCall::Rename &&
        (quellar::testing::pathHolds(from, state->fault.pathPart) ||
         quellar::testing::pathHolds(to, state->fault.pathPart))) {
        // Returns without calling the real rename, so both names stay as they were on disk.
        return quellar::testing::failNow(*state);
    }
    return real(from, to);
}

}  // extern "C"
