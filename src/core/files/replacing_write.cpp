#include "core/files/replacing_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/files/whole_write.h"

namespace quellar::files {

namespace {

ReplaceResult failed(ReplaceEnd end) {
    return {end, errno};
}

// The file a link names; the path itself when it is no link or names nothing.
std::string resolved(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char target[PATH_MAX];
    return ::realpath(path.c_str(), target) != nullptr ? std::string(target) : path;
}

std::string fileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Mode, owner and group of the file being replaced. The group alone is tried when the owner
// cannot be set (a user may give a file to any group of their own); the mode comes last, as a
// change of owner clears the set-id bits.
void takeOver(int fd, const struct stat* old) {
    if (old == nullptr) {
        ::fchmod(fd, newFileMode());
        return;
    }
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Refused too: the new file stays the writer's, as a file it made anew would be.
            [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        }
    }
    ::fchmod(fd, old->st_mode & 07777);
}

// 0, or the errno of the first write or of the sync that failed.
int writtenAndSynced(int fd, const std::vector<std::string_view>& chunks) {
    for (const std::string_view chunk : chunks) {
        if (!writeAll(fd, chunk)) {
            return errno;
        }
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

}  // namespace

std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

ReplaceResult replaceFile(const std::string& path, const std::vector<std::string_view>& chunks) {
    const std::string target = resolved(path);
    const std::string folder = parentFolder(target);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;

    std::string temporary = folder + "/." + fileName(target) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return failed(ReplaceEnd::NotWritable);
    }
    takeOver(fd, exists ? &old : nullptr);
    int error = writtenAndSynced(fd, chunks);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {ReplaceEnd::DeviceError, error};
    }
    if (!syncFolder(folder)) {
        return failed(ReplaceEnd::DeviceError);
    }
    return {};
}

}  // namespace quellar::files
