#pragma once

#include <QStringList>
#include <memory>

#include "core/app/settings_file.h"
#include "window/form/environment.h"

namespace quellar::window::shell {

// The user's settings file, ~/.config/<app>/<app>.ini on Linux, read and written by the core's
// settings file as quellar-cli reads it. The whole file is read at construction.
class IniSettingsStore : public form::SettingsStore {
  public:
    explicit IniSettingsStore(const QString& applicationName);
    // A store at an explicit file, for tests and for a chosen configuration folder, which
    // bounds where the file may be written (the file's grandparent when not given).
    static std::unique_ptr<IniSettingsStore> atFile(const QString& path,
                                                    const QString& configFolder = {});

    std::optional<QString> value(const QString& section, const QString& key) override;
    void setValue(const QString& section, const QString& key, const QString& value) override;
    void setValues(const QString& section, const QList<form::SettingsValue>& values) override;
    QString writeFailure() const override;

    // What the operator is to be told once at start-up: a damaged file, or why the file is not
    // written in this run. Empty when all is well.
    QStringList notices() const;

    // Where the file is, so that what belongs beside it can be put there.
    QString fileName() const;

  private:
    explicit IniSettingsStore(app::SettingsFile file);
    app::SettingsFile m_file;
};

}  // namespace quellar::window::shell
