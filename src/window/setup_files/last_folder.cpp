/*
 * Keeps one folder path, empty until restore or remember sets it, and hands it out as a dialog's
 * start or as a setting to store.
 */
#include "window/setup_files/last_folder.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "window/form/environment.h"
#include "window/form/settings_keys.h"

namespace quellar::window::setup_files {

void LastFolder::restore(form::SettingsStore& settings) {
    const std::optional<QString> stored =
        settings.value(form::settings_keys::kSection, form::settings_keys::kMappa);
    m_folder = stored.value_or(QString());
}

std::optional<form::SettingsValue> LastFolder::toStore() const {
    if (m_folder.isEmpty()) {
        return std::nullopt;
    }
    return form::SettingsValue{form::settings_keys::kMappa, m_folder};
}

void LastFolder::remember(const QString& filePath) {
    // Drops the file name, so `/setups/a.txt` leaves `/setups`; the file itself need not exist.
    m_folder = QFileInfo(filePath).absolutePath();
}

QString LastFolder::startFolder() const {
    return !m_folder.isEmpty() && QFileInfo(m_folder).isDir() ? m_folder : QDir::currentPath();
}

}  // namespace quellar::window::setup_files
