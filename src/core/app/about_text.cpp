/*
 * Builds the text of the About box from translated lines and the version parts. The texts are
 * looked up at each call, so nothing is kept from an earlier language.
 */
#include "core/app/about_text.h"

#include "core/i18n/language.h"

#include <array>

#include "core/app/program_version.h"
#include "core/numtext/numtext.h"

namespace quellar::app {

std::string aboutVersionLine() {
    std::string line = i18n::translate("Quellar", "Verzió: ");
    for (std::size_t part = 0; part < kProgramVersion.size(); ++part) {
        // The blank after each dot comes from the number text itself: 2, 2 and 0 give " 2", " . 2"
        // and " . 0".
        if (part > 0) {
            line += " .";
        }
        line += numtext::numberText(kProgramVersion[part]);
    }
    return line;
}

std::string aboutText() {
    const std::array<std::string, 4> lines{
        i18n::translate(
            "Quellar",
            "Tamax1 CNC Vezérlő, Quellar program, integrált bújtatott soros adatátvitellel."),
        aboutVersionLine(),
        i18n::translate("Quellar", "Készítette: a Quellar fejlesztői, 2026."),
        i18n::translate("Quellar",
                        "A kapcsolási rajzért és a részletekért kérem látogassa meg weblapomat."),
    };
    std::string text;
    for (const std::string& line : lines) {
        // The separator goes before every line but the first, so the text does not end in CR LF.
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

}  // namespace quellar::app
