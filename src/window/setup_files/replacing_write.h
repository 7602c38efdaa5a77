#pragma once

#include <QString>
#include <string_view>
#include <vector>

namespace quellar::window::setup_files {

enum class WriteEnd {
    Written,
    NotWritable,  // the file is read-only, or nothing can be created in its folder
    DeviceError,  // a write, the sync to the medium or the final replacement failed
};

// Writes the chunks, in order, to a new file beside `path` and puts it in the place of `path`
// only once every chunk is written and synced (see files::replaceFile); an existing file keeps
// its permissions, owner and group. On any failure the new file is removed and an existing file
// stays byte for byte as it was. A read-only file is refused before anything is created:
// renaming over it would replace it.
WriteEnd writeReplacing(const QString& path, const std::vector<std::string_view>& chunks);

}  // namespace quellar::window::setup_files
