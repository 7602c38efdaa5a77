/*
 * Keeps settings in memory for a test, in one map whose keys are the section and key joined by a
 * slash. Both setters end in `setValue`, which also logs the bare key, so a repeated write shows
 * up again.
 */
#pragma once

#include <QMap>

#include "window/form/environment.h"

namespace quellar::testing {

class MemorySettingsStore : public window::form::SettingsStore {
  public:
    std::optional<QString> value(const QString& section, const QString& key) override {
        const auto found = values.constFind(section + QLatin1Char('/') + key);
        if (found == values.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }
    void setValue(const QString& section, const QString& key, const QString& value) override {
        values.insert(section + QLatin1Char('/') + key, value);
        writes << key;
    }
    // The parameter hides the member of the same name here, so the map is reached through
    // `setValue`.
    void setValues(const QString& section,
                   const QList<window::form::SettingsValue>& values) override {
        for (const window::form::SettingsValue& value : values) {
            setValue(section, value.key, value.value);
        }
    }

    QMap<QString, QString> values;  // "Setup/LPT" -> " 1"
    QStringList writes;             // keys in the order they were written, one by one or together
};

}  // namespace quellar::testing
