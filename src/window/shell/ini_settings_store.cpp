/*
 * Puts the core's settings file behind the window's store interface: keys and values cross as
 * UTF-8, paths in the local file name encoding. Both public ways of making a store end in the
 * private constructor with a ready SettingsFile, to which reads, writes and failure reports are
 * then passed on.
 */
#include "window/shell/ini_settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "window/form/texts.h"

namespace quellar::window::shell {

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

IniSettingsStore::IniSettingsStore(const QString& applicationName)
    : IniSettingsStore([&applicationName] {
          // The folder serves twice, in the file's path and as the bound for writing, so it is
          // worked out once here, before the delegated constructor runs.
          const std::string folder =
              app::configurationFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
          return app::SettingsFile(
              app::settingsFilePath(folder, QFile::encodeName(applicationName).toStdString()),
              folder);
      }()) {}

IniSettingsStore::IniSettingsStore(app::SettingsFile file) : m_file(std::move(file)) {}

std::unique_ptr<IniSettingsStore> IniSettingsStore::atFile(const QString& path,
                                                           const QString& configFolder) {
    // Without a given folder, two steps up from the file: "/a/b/c.ini" gives "/a/b", then "/a".
    const QString folder = configFolder.isEmpty()
                               ? QFileInfo(QFileInfo(path).absolutePath()).absolutePath()
                               : configFolder;
    // Plain new, since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<IniSettingsStore>(
        new IniSettingsStore(app::SettingsFile(localPath(path), localPath(folder))));
}

std::optional<QString> IniSettingsStore::value(const QString& section, const QString& key) {
    const std::optional<std::string> stored =
        m_file.value(section.toStdString(), key.toStdString());
    // No value stays apart from a stored empty text, which comes back as an empty QString.
    if (!stored) {
        return std::nullopt;
    }
    return QString::fromStdString(*stored);
}

void IniSettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    m_file.setValue(section.toStdString(), key.toStdString(), value.toStdString());
}

void IniSettingsStore::setValues(const QString& section, const QList<form::SettingsValue>& values) {
    std::vector<std::pair<std::string, std::string>> stored;
    stored.reserve(static_cast<std::size_t>(values.size()));
    for (const form::SettingsValue& value : values) {
        stored.emplace_back(value.key.toStdString(), value.value.toStdString());
    }
    m_file.setValues(section.toStdString(), stored);
}

QString IniSettingsStore::writeFailure() const {
    return QString::fromStdString(m_file.writeFailure());
}

QString IniSettingsStore::fileName() const {
    return QFile::decodeName(QByteArray::fromStdString(m_file.path()));
}

QStringList IniSettingsStore::notices() const {
    QStringList notices;
    const std::string damage = m_file.damage();
    const std::string refusal = m_file.refusal();
    for (const std::string* text : {&damage, &refusal}) {
        if (!text->empty()) {
            notices << QString::fromStdString(*text);
        }
    }
    // A refusal means that no new file gets written, so the promise of one is left out then. With
    // damage alone the list holds exactly that notice, so last() is valid and is the right line to
    // extend.
    if (!damage.empty() && refusal.empty()) {
        notices.last() += form::Texts::tr("\r\nKilépéskor új fájl készül, a sérült megmarad: ") +
                          QString::fromStdString(app::damagedCopyPath(m_file.path()));
    }
    return notices;
}

}  // namespace quellar::window::shell
