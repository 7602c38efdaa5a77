#pragma once

#include <string>
#include <string_view>

#include "core/files/replacing_write.h"

// A folder of the user's own inside a folder that every user shares (/var/tmp, /tmp), for what
// must be kept when the user's own folders refuse it. Nobody else may put a file there, read one
// or swap one for a link: the folder is made with mode 0700, and one that is already there is
// taken only when it is a real folder (no link) of this user that nobody else may enter.
namespace quellar::files {

// "<base>/<prefix>-<user>".
std::string privateFolderPath(const std::string& base, std::string_view prefix,
                              std::string_view user);

// Whether `folder` is such a folder now; makes nothing.
bool isPrivateFolder(const std::string& folder);

// Makes the folder if it is missing (its base must exist), then writes `bytes` as the file `name`
// in it: mode 0600, written to a new file that nothing else can have opened (O_EXCL, no link
// followed), synced, then renamed over the old one and the folder synced. NotWritable with
// EPERM when the folder that is there belongs to another user or others may enter it, with
// ENOTDIR when it is a link or a file.
ReplaceResult replaceInPrivateFolder(const std::string& folder, const std::string& name,
                                     std::string_view bytes);

}  // namespace quellar::files
