#include "window/shell/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "core/app/settings_file.h"
#include "core/files/replacing_write.h"

namespace quellar::window::shell {

QString defaultRecoveryFile(const QString& settingsFile, const QString& applicationName) {
    if (settingsFile.isEmpty()) {
        return {};
    }
    const QString folder = QFileInfo(settingsFile).absolutePath();
    return QDir(folder).filePath(applicationName + QStringLiteral("-recovery.pwm"));
}

bool writeRecoveryFile(const QString& path, const setupfile::SetupLines& lines) {
    const std::string local = QFile::encodeName(path).toStdString();
    // Beside the settings, and kept from the same links out of their folder as they are.
    const std::string settingsFolder = files::parentFolder(local);
    if (!app::settingsWriteRefusal(local, files::parentFolder(settingsFolder)).empty() ||
        !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    const std::string bytes = setupfile::writeSetupFile(lines);
    return files::replaceFile(local, {bytes}).end == files::ReplaceEnd::Written;
}

}  // namespace quellar::window::shell
