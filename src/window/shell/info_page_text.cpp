#include "window/shell/info_page_text.h"

#include <QDir>
#include <QFile>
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
    // No folder is known (QDir would take the working folder instead).
    if (folder.isEmpty()) {
        return missing;
    }
    // The listing, not an existence test: it gives the names with their real letter case.
    // Regular files only, so that a named pipe cannot stall the start.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (!files.contains(kInfoFileName, Qt::CaseSensitive)) {
        return missing;
    }
    const std::optional<QByteArray> bytes =
        read(QDir(folder).filePath(kInfoFileName), qint64(app::kMaxInfoFileBytes) + 1);
    if (!bytes) {
        return missing;
    }
    return QString::fromStdString(
        app::composeInfoText(std::string_view(bytes->constData(), std::size_t(bytes->size()))));
}

void showInfoText(QPlainTextEdit& InfoT, const QString& text) {
    InfoT.setProperty(kInfoTextProperty, text);
    InfoT.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace quellar::window::shell
