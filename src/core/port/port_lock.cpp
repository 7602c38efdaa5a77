#include "core/port/port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/i18n/language.h"
#include "core/port/address_text.h"

namespace quellar::port {

namespace {

constexpr mode_t kEveryUser = 0666;

// Open before create: in a sticky, world-writable folder (/run/lock, /tmp) the kernel refuses
// O_CREAT on another user's existing file (fs.protected_regular), and a file of another user
// that is not writable for us still takes a lock when opened for reading.
int openLockFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0 && errno == ENOENT) {
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kEveryUser);
        if (descriptor >= 0) {
            // Whatever the umask: every user's program takes this lock.
            ::fchmod(descriptor, kEveryUser);
        } else if (errno == EEXIST) {
            descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        }
    }
    if (descriptor < 0 && errno == EACCES) {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    return descriptor;
}

std::string holderOf(int descriptor) {
    char text[32] = {};
    const ssize_t count = ::pread(descriptor, text, sizeof text - 1, 0);
    std::string_view holder(text, count > 0 ? static_cast<std::size_t>(count) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.remove_suffix(1);
    }
    return holder.empty() ? "?" : std::string(holder);
}

}  // namespace

PortLock::~PortLock() {
    ::close(m_descriptor);
}

PortOpenResult<PortLock> PortLock::take(const std::string& path) {
    const int descriptor = openLockFile(path);
    if (descriptor < 0) {
        return {nullptr, PortFailure{PortFault::Locked,
                                     i18n::filledIn(i18n::translate("Quellar",
                                                                    "A port zárfájlja nem nyitható "
                                                                    "meg: %1 (%2)."),
                                                    {path, std::strerror(errno)})}};
    }
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        std::string holder = holderOf(descriptor);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return {nullptr,
                    PortFailure{PortFault::Locked,
                                i18n::filledIn(
                                    i18n::translate("Quellar",
                                                    "A portot már egy másik Quellar program "
                                                    "használja (folyamat: %1, zárfájl: %2). Zárja "
                                                    "be azt, vagy válasszon másik portot."),
                                    {holder, path})}};
        }
        return {nullptr, PortFailure{PortFault::Locked,
                                     i18n::filledIn(i18n::translate("Quellar",
                                                                    "A port zárfájlja nem nyitható "
                                                                    "meg: %1 (%2)."),
                                                    {path, std::strerror(error)})}};
    }
    // The file may be read-only for us (another user made it before the mode was widened): the
    // lock holds all the same, only the process id stays the previous holder's.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
    }
    return {std::unique_ptr<PortLock>(new PortLock(descriptor)), {}};
}

std::string portLockPath(const std::string& folder, std::uint32_t base) {
    if (folder.empty()) {
        return {};
    }
    return folder + "/quellar-port-" + hexAddress(base) + ".lock";
}

std::string recordLockPath(const std::string& record) {
    return record + ".lock";
}

}  // namespace quellar::port
