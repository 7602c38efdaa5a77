#include "setupfile/replacing_write.h"

#include <QFileInfo>

namespace quellar::window {

namespace {

// A file that may not be written: the process lacks the right, or nobody may write it (the
// read-only mark, which the program keeps even when it runs with the rights to ignore it).
bool isReadOnly(const QFileInfo& info) {
    // The mode bits alone; WriteUser says only what this process may do.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || (info.permissions() & anyWrite) == 0;
}

}  // namespace

SaveFileFactory plainSaveFiles() {
    return [](const QString& path) { return std::make_unique<QSaveFile>(path); };
}

WriteEnd writeReplacing(const QString& path, const std::vector<QByteArray>& chunks,
                        const SaveFileFactory& makeFile) {
    // Only a plain file is replaced; renaming over a folder, a pipe or a device is no save.
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || isReadOnly(existing))) {
        return WriteEnd::NotWritable;
    }
    const std::unique_ptr<QSaveFile> file = makeFile(path);
    // Never fall back to writing the old file in place: that is what could destroy it.
    file->setDirectWriteFallback(false);
    // Unbuffered, so that each chunk reaches the file, or fails, as it is written.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return WriteEnd::NotWritable;
    }
    for (const QByteArray& chunk : chunks) {
        if (file->write(chunk) != chunk.size()) {
            file->cancelWriting();
            return WriteEnd::DeviceError;
        }
    }
    return file->commit() ? WriteEnd::Written : WriteEnd::DeviceError;
}

}  // namespace quellar::window
