#include "core/files/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "core/files/whole_write.h"

namespace quellar::files {

namespace {

constexpr mode_t kOthersBits = 077;

// The folder opened without following a link, once it is known to be the user's alone; -1 with
// errno otherwise.
int openPrivate(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link or a file in the place of the folder is refused as ENOTDIR.
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & kOthersBits) != 0) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// A new file beside `name` that did not exist before, or -1.
int createTemporary(int folder, const std::string& name, std::string& temporary) {
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%llx", seed + attempt * 7919ULL);
        temporary = "." + name + suffix;
        const int fd = ::openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

ReplaceResult writeInto(int folder, const std::string& name, std::string_view bytes) {
    std::string temporary;
    const int fd = createTemporary(folder, name, temporary);
    if (fd < 0) {
        return {ReplaceEnd::NotWritable, errno};
    }
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return {ReplaceEnd::DeviceError, error};
    }
    if (::fsync(folder) != 0) {
        return {ReplaceEnd::DeviceError, errno};
    }
    return {};
}

}  // namespace

std::string privateFolderPath(const std::string& base, std::string_view prefix,
                              std::string_view user) {
    return base + "/" + std::string(prefix) + "-" + std::string(user);
}

bool isPrivateFolder(const std::string& folder) {
    const int fd = openPrivate(folder);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

ReplaceResult replaceInPrivateFolder(const std::string& folder, const std::string& name,
                                     std::string_view bytes) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {ReplaceEnd::NotWritable, errno};
    }
    const int fd = openPrivate(folder);
    if (fd < 0) {
        return {ReplaceEnd::NotWritable, errno};
    }
    const ReplaceResult result = writeInto(fd, name, bytes);
    ::close(fd);
    return result;
}

}  // namespace quellar::files
