#include "stored_choices.h"

#include <fstream>
#include <sstream>

#include "app/setting_names.h"
#include "ini_file.h"

namespace quellar::cli {

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    std::string folder;
    if (xdgConfigHome != nullptr && *xdgConfigHome != '\0') {
        folder = xdgConfigHome;
    } else if (home != nullptr && *home != '\0') {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/quellar/quellar.ini";
}

StoredChoices storedChoices(std::string_view iniText) {
    namespace keys = app::settings_keys;
    StoredChoices choices;
    choices.lpt = iniValue(iniText, keys::kSection, keys::kLpt);
    choices.revision =
        link::revisionFromText(iniValue(iniText, keys::kSection, keys::kPcb).value_or("40"));
    choices.port = iniValue(iniText, keys::kSection, keys::kPort).value_or("");
    choices.language = iniValue(iniText, keys::kSection, keys::kLang);
    return choices;
}

StoredChoices readStoredChoices(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file || file.bad()) {
        return {};
    }
    return storedChoices(text.str());
}

}  // namespace quellar::cli
