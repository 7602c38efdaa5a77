#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QPlainTextEdit;

namespace quellar::window::shell {

// The name of the notes file beside the executable, letter case included.
inline const QString kInfoFileName = QStringLiteral("Info.txt");

// Up to `limit` bytes of the file at `path`; nothing when it cannot be opened or read.
using FileBytesReader = std::function<std::optional<QByteArray>(const QString& path, qint64 limit)>;

std::optional<QByteArray> readFileBytes(const QString& path, qint64 limit);

// The text of the page "Infó": the lines of `Info.txt` in `folder`, each ending in CR LF;
// "hiányzik" when the folder holds nothing of exactly that name (a file named "INFO.TXT" does not
// count, even on a file system that ignores letter case) or only a link to nothing; a short
// notice, as one line, when it is a folder, not a regular file, or cannot be read.
QString infoPageText(const QString& folder, const FileBytesReader& read = readFileBytes);

// The text box keeps the composed text, CR LF line ends included, in this property; the box
// itself shows each CR LF as a line break.
inline constexpr char kInfoTextProperty[] = "infoText";

void showInfoText(QPlainTextEdit& InfoT, const QString& text);

}  // namespace quellar::window::shell
