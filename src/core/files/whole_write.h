#pragma once

// Writing a whole run of bytes to a descriptor, whatever the system takes at a time.

#include <string_view>

namespace quellar::files {

// Writes all of `bytes`, again after a signal or a short write; false with errno set (EIO for a
// write that took nothing) when the medium refuses.
bool writeAll(int fd, std::string_view bytes);

}  // namespace quellar::files
