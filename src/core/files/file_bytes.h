#pragma once

#include <cstddef>
#include <string>

// Reading a whole file through the system's own calls, so that every failure of the medium is
// seen: a read error part way is an error, never a short file.
namespace quellar::files {

enum class ReadStatus {
    Read,
    Missing,     // no such file
    NotAFile,    // a folder, a pipe or a device: reading could wait or run without end
    Unopenable,  // no right to read it, or another reason it cannot be opened
    DeviceError  // a read failed part way; the bytes are not to be used
};

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // with Read: the file, or its first `limit` bytes when it is longer
    int error = 0;      // the errno of the failure
};

// The bytes of the plain file at `path`, at most `limit` of them.
FileBytes readFileBytes(const std::string& path, std::size_t limit);

}  // namespace quellar::files
