/*
 * Keeps string values in a QSettings INI file, with section and key joined by a slash into one
 * QSettings path.
 */
#include "app/ini_settings_store.h"

namespace quellar::window {

IniSettingsStore::IniSettingsStore(const QString& applicationName)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             applicationName, applicationName)) {}

IniSettingsStore::IniSettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings)) {}

std::unique_ptr<IniSettingsStore> IniSettingsStore::atFile(const QString& path) {
    // The constructor that takes a QSettings is private, so make_unique cannot reach it and the
    // object is built with new.
    return std::unique_ptr<IniSettingsStore>(
        new IniSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

std::optional<QString> IniSettingsStore::value(const QString& section, const QString& key) {
    const QString path = section + QLatin1Char('/') + key;
    // A damaged or unreadable file reads as empty: every key then takes its default.
    if (m_settings->status() != QSettings::NoError || !m_settings->contains(path)) {
        return std::nullopt;
    }
    return m_settings->value(path).toString();
}

void IniSettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    m_settings->setValue(section + QLatin1Char('/') + key, value);
    // Writes the change out now instead of leaving it to the event loop, so a process that ends
    // soon afterwards does not lose it.
    m_settings->sync();
}

}  // namespace quellar::window
