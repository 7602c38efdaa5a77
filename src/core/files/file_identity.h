#pragma once

#include <string>

namespace quellar::files {

// Both paths name one existing file (same device and inode), by whatever names and links.
bool sameFile(const std::string& first, const std::string& second);

}  // namespace quellar::files
