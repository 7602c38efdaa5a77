#pragma once

#include <QSettings>
#include <memory>

#include "app/environment.h"

namespace quellar::window {

// The user's settings file: INI format in the user's configuration folder, named after the
// executable (~/.config/<app>/<app>.ini on Linux).
class IniSettingsStore : public SettingsStore {
  public:
    explicit IniSettingsStore(const QString& applicationName);
    // A store at an explicit file, for tests and for a chosen configuration folder.
    static std::unique_ptr<IniSettingsStore> atFile(const QString& path);

    std::optional<QString> value(const QString& section, const QString& key) override;
    void setValue(const QString& section, const QString& key, const QString& value) override;

    // Where the file is, so that what belongs beside it can be put there.
    QString fileName() const { return m_settings->fileName(); }

  private:
    explicit IniSettingsStore(std::unique_ptr<QSettings> settings);
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace quellar::window
