#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app/settings_file.h"
#include "core/board/pin_map.h"

namespace quellar::cli {

// The choices the window keeps in its settings file, which the tool takes as its defaults.
struct StoredChoices {
    // The selected item of the LPT list as stored; none when not stored. Read against the list
    // with app::lptIndexFromStored, as the window's start-up does.
    std::optional<std::string> lpt;
    board::BoardRevision revision = board::BoardRevision::V40;
    std::string port;  // the back-end as written for --port; empty is "auto"
    // "hu" or "en" as --lang takes it; none when not stored. Initialised, so that a brace list
    // of the first fields may leave it out.
    std::optional<std::string> language = std::nullopt;
};

// The keys LPT, PCB and Port of section [Setup]: LPT as it is stored; a PCB of "40" or none is
// PCB V4.x, any other text PCB V3.2, as the window's start-up takes them.
// The file is read as the window reads it, so both take the same values.
StoredChoices storedChoices(const app::SettingsFile& file);

}  // namespace quellar::cli
