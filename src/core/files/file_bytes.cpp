/*
 * Reads a regular file in chunks into one string, up to the caller's limit, and reports the
 * outcome as a status. A small owner object closes the descriptor on every way out. The bytes read
 * so far are dropped when a read fails, so a partial content is not handed back.
 */
#include "core/files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quellar::files {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }

  private:
    int m_fd;
};

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

FileBytes readFileBytes(const std::string& path, std::size_t limit) {
    FileBytes result;
    // Non-blocking, so that opening a FIFO cannot hang before the type check below.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unopenable;
        return result;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read, even if the
    // path is given to another one meanwhile.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    while (result.bytes.size() < limit) {
        // A limit of 100000 asks for 65536 bytes first and, if they all come, for 34464 next.
        const std::size_t want = std::min(kChunk, limit - result.bytes.size());
        const std::size_t had = result.bytes.size();
        result.bytes.resize(had + want);
        const ssize_t got = ::read(file.get(), result.bytes.data() + had, want);
        if (got < 0 && errno == EINTR) {
            // Takes back the room made for this read; otherwise its zero bytes would stay in the
            // content.
            result.bytes.resize(had);
            continue;
        }
        if (got < 0) {
            result.error = errno;
            result.bytes.clear();
            result.status = ReadStatus::DeviceError;
            return result;
        }
        result.bytes.resize(had + static_cast<std::size_t>(got));
        // Only a read of 0 bytes is the end of the file; a short read just leads to another.
        if (got == 0) {
            break;
        }
    }
    result.status = ReadStatus::Read;
    return result;
}

}  // namespace quellar::files
