/*
 * Finds the maker's file in a folder, reads it within a size limit and shows the result on a
 * label. A fault in reading costs only the maker's details and a printed line; an absent file is
 * passed over in silence.
 */
#include "window/shell/maker_label.h"

#include <QDir>
#include <QLabel>

namespace quellar::window::shell {

app::Maker makerOf(const QString& folder, const std::function<void(const QString&)>& printError,
                   const FileBytesReader& read) {
    const QString name = QString::fromUtf8(app::kMakerFileName);
    // As for Info.txt: the exact name, regular files only, and no folder means none.
    if (folder.isEmpty() ||
        !QDir(folder).entryList(QDir::Files | QDir::Hidden).contains(name, Qt::CaseSensitive)) {
        // The empty folder has to be caught, since QDir takes an empty path as the current
        // directory.
        return {};
    }
    const QString path = QDir(folder).filePath(name);
    // Asks for one byte beyond the limit, so that a file of exactly the limit differs in length
    // from a longer one.
    const std::optional<QByteArray> bytes = read(path, qint64(app::kMaxMakerFileBytes) + 1);
    const app::MakerReading reading =
        bytes ? app::readMakerFile(std::string_view(bytes->constData(), std::size_t(bytes->size())))
              : app::MakerReading{{}, app::MakerFileFault::Unreadable};
    if (reading.fault && printError) {
        printError(
            QString::fromStdString(app::makerFileFaultMessage(*reading.fault, path.toStdString())));
    }
    return reading.maker;
}

void showMaker(QLabel& Label13, const app::Maker& maker) {
    const QString address = QString::fromStdString(maker.address);
    Label13.setText(address);
    Label13.setToolTip(address.isEmpty() ? QString() : QString::fromStdString(maker.name));
    // Comes after setText, as the size is taken from the new text.
    Label13.adjustSize();
}

}  // namespace quellar::window::shell
