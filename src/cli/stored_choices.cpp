#include "stored_choices.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "ini_file.h"
#include "numtext/numtext.h"

namespace quellar::cli {

namespace {

constexpr std::string_view kSection = "Setup";
constexpr int kNoSelection = -1;

int lptIndexOf(std::string_view text) {
    const double whole = numtext::wholeNumber(numtext::numericValue(text));
    if (whole == kNoSelection) {
        return kNoSelection;
    }
    if (!(whole >= 0 && whole <= std::numeric_limits<int>::max())) {
        return 0;
    }
    return static_cast<int>(whole);
}

}  // namespace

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
    StoredChoices choices;
    if (const auto lpt = iniValue(iniText, kSection, "LPT")) {
        choices.lptIndex = lptIndexOf(*lpt);
    }
    choices.revision = link::revisionFromText(iniValue(iniText, kSection, "PCB").value_or("40"));
    choices.port = iniValue(iniText, kSection, "Port").value_or("");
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
