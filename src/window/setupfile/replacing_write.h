#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quellar::window {

// Makes the file a save writes into. The program uses a plain QSaveFile; tests pass one whose
// writes fail part-way, as a full disk or a pulled medium would.
using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;

SaveFileFactory plainSaveFiles();

enum class WriteEnd {
    Written,
    NotWritable,  // the file is read-only, or nothing can be created in its folder
    DeviceError,  // a write or the final replacement failed
};

// Writes the chunks, in order, to a new file beside `path` and puts it in the place of `path`
// only once every chunk is written; an existing file keeps its permissions. On any failure the
// new file is removed and an existing file stays byte for byte as it was. A read-only file is
// refused before anything is created: renaming over it would replace it.
WriteEnd writeReplacing(const QString& path, const std::vector<QByteArray>& chunks,
                        const SaveFileFactory& makeFile);

}  // namespace quellar::window
