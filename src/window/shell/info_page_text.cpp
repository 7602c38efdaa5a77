#include "window/shell/info_page_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "core/app/info_text.h"

namespace quellar::window::shell {

std::optional<QByteArray> readFileBytes(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

QString infoPageText(const QString& folder, const FileBytesReader& read) {
    const QString missing =
        QString::fromStdString(i18n::translate("Quellar", app::kMissingInfoText));
    const auto notice = [](app::InfoFileFault fault) {
        return QString::fromStdString(app::infoFaultNotice(fault)) + QStringLiteral("\r\n");
    };
    // No folder is known (QDir would take the working folder instead).
    if (folder.isEmpty()) {
        return missing;
    }
    // The listing, not an existence test: it gives the names with their real letter case. Every
    // kind of entry (System: pipes, devices, sockets, broken links), so that one that cannot be
    // shown gets its notice.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    if (!entries.contains(kInfoFileName, Qt::CaseSensitive)) {
        return missing;
    }
    const QFileInfo entry(QDir(folder).filePath(kInfoFileName));
    // A link whose target is gone, as the program's link to /etc/quellar when the file there was
    // deleted: the notes are missing.
    if (!entry.exists()) {
        return missing;
    }
    if (entry.isDir()) {
        return notice(app::InfoFileFault::Folder);
    }
    // Regular files only, so that a named pipe cannot stall the start.
    if (!entry.isFile()) {
        return notice(app::InfoFileFault::NotAFile);
    }
    const std::optional<QByteArray> bytes =
        read(entry.filePath(), qint64(app::kMaxInfoFileBytes) + 1);
    if (!bytes) {
        return notice(app::InfoFileFault::Unreadable);
    }
    return QString::fromStdString(
        app::composeInfoText(std::string_view(bytes->constData(), std::size_t(bytes->size()))));
}

void showInfoText(QPlainTextEdit& InfoT, const QString& text) {
    InfoT.setProperty(kInfoTextProperty, text);
    InfoT.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace quellar::window::shell
