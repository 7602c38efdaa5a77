#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/pin_map.h"

namespace quellar::cli {

// The choices the window keeps in its settings file, which the tool takes as its defaults.
struct StoredChoices {
    // The selected item of the LPT list as stored; none when not stored. Read against the list
    // with app::lptIndexFromStored, as the window's start-up does.
    std::optional<std::string> lpt;
    link::BoardRevision revision = link::BoardRevision::V40;
    std::string port;  // the back-end as written for --port; empty is "auto"
    std::optional<std::string> language =
        std::nullopt;  // "hu" or "en" as --lang takes it; none when not stored
};

// The window's settings file: $XDG_CONFIG_HOME/quellar/quellar.ini, or
// $HOME/.config/quellar/quellar.ini; empty when neither variable is set. Takes the variables'
// values (null when unset).
std::string settingsFilePath(const char* xdgConfigHome, const char* home);

// The keys LPT, PCB and Port of section [Setup]: LPT as it is stored; a PCB of "40" or none is
// PCB V4.x, any other text PCB V3.2, as the window's start-up takes them.
StoredChoices storedChoices(std::string_view iniText);

// The choices in the file at `path`; a file that is missing or cannot be read gives the
// defaults, as the window starts without one.
StoredChoices readStoredChoices(const std::string& path);

}  // namespace quellar::cli
