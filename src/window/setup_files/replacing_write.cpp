#include "window/setup_files/replacing_write.h"

#include <QFile>
#include <QFileInfo>

#include "core/files/replacing_write.h"

namespace quellar::window::setup_files {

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

WriteEnd writeReplacing(const QString& path, const std::vector<std::string_view>& chunks) {
    // Only a plain file is replaced; renaming over a folder, a pipe or a device is no save.
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isFile() || isReadOnly(existing))) {
        return WriteEnd::NotWritable;
    }
    switch (files::replaceFile(QFile::encodeName(path).toStdString(), chunks).end) {
        case files::ReplaceEnd::Written:
            return WriteEnd::Written;
        case files::ReplaceEnd::NotWritable:
            return WriteEnd::NotWritable;
        case files::ReplaceEnd::DeviceError:
            break;
    }
    return WriteEnd::DeviceError;
}

}  // namespace quellar::window::setup_files
