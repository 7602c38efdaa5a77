#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "core/app/setting_names.h"

// The names of the settings store as the window passes them (see app/setting_names.h of the
// core, which holds them for every program).
namespace quellar::window::form::settings_keys {

inline QString name(std::string_view key) {
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

inline const QString kSection = name(app::settings_keys::kSection);

inline const QString kLpt = name(app::settings_keys::kLpt);
inline const QString kSeb = name(app::settings_keys::kSeb);
inline const std::array<QString, 3> kInv{name(app::settings_keys::kInv[0]),
                                         name(app::settings_keys::kInv[1]),
                                         name(app::settings_keys::kInv[2])};
inline const QString kPcb = name(app::settings_keys::kPcb);
inline const QString kPort = name(app::settings_keys::kPort);
inline const QString kLang = name(app::settings_keys::kLang);
inline const QString kMappa = name(app::settings_keys::kMappa);

}  // namespace quellar::window::form::settings_keys
