#pragma once

#include <string>
#include <string_view>
#include <vector>

// Putting a new content in the place of a file so that a failing medium never destroys the old
// one: the new bytes go to a file beside it, which replaces it only once every write and the
// sync to the medium have succeeded.
namespace quellar::files {

enum class ReplaceEnd {
    Written,
    NotWritable,  // nothing can be created in the file's folder (no right, no folder, read-only)
    DeviceError,  // a write, the sync, the close or the replacement failed
};

struct ReplaceResult {
    ReplaceEnd end = ReplaceEnd::Written;
    int error = 0;  // the errno of the failure
};

// Writes the chunks in order, each with its own write, syncs the new file, gives it the mode
// bits, the owner and the group of the file it replaces (owner and group where the process may
// set them; a new file gets 0666 less the umask), renames it over `path` and syncs the folder.
// A symbolic link is followed: the file it names is replaced, the link stays. On a failure
// before the rename the new file is removed and an existing file stays byte for byte.
ReplaceResult replaceFile(const std::string& path, const std::vector<std::string_view>& chunks);

// The parent folder of `path` ("." for a bare name).
std::string parentFolder(const std::string& path);

}  // namespace quellar::files
