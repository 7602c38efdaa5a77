#include "app/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <string>

#include "app/settings_file.h"
#include "files/replacing_write.h"

namespace quellar::window {

namespace {

std::string configFolder() {
    return app::configurationFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace

QString defaultRecoveryFile(const QString& applicationName) {
    const QString settings = QFile::decodeName(QByteArray::fromStdString(
        app::settingsFilePath(configFolder(), QFile::encodeName(applicationName).toStdString())));
    if (settings.isEmpty()) {
        return {};
    }
    return QDir(QFileInfo(settings).absolutePath())
        .filePath(applicationName + QStringLiteral("-recovery.pwm"));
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

}  // namespace quellar::window
