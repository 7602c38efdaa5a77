/*
 * Names the recovery file beside the settings file and writes setup lines to it, replacing an
 * earlier file only once the new bytes are complete.
 */
#include "app/recovery_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

namespace quellar::window {

QString defaultRecoveryFile(const QString& settingsFile, const QString& applicationName) {
    const QString folder = QFileInfo(settingsFile).absolutePath();
    return QDir(folder).filePath(applicationName + QStringLiteral("-recovery.pwm"));
}

bool writeRecoveryFile(const QString& path, const setupfile::SetupLines& lines) {
    // Opening the file would not create a missing folder; mkpath does, and also succeeds when the
    // folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const std::string bytes = setupfile::writeSetupFile(lines);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace quellar::window
