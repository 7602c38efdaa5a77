/*
 * Copies four settings into StoredChoices: a missing LPT or language stays an empty optional,
 * while a missing PCB is read as "40" and a missing port as empty text.
 */
#include "stored_choices.h"

#include "core/app/setting_names.h"

namespace quellar::cli {

StoredChoices storedChoices(const app::SettingsFile& file) {
    namespace keys = app::settings_keys;
    StoredChoices choices;
    choices.lpt = file.value(keys::kSection, keys::kLpt);
    choices.revision =
        board::revisionFromText(file.value(keys::kSection, keys::kPcb).value_or("40"));
    choices.port = file.value(keys::kSection, keys::kPort).value_or("");
    choices.language = file.value(keys::kSection, keys::kLang);
    return choices;
}

}  // namespace quellar::cli
