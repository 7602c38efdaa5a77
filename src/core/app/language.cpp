#include "app/language.h"

#include <algorithm>
#include <tuple>

#include "app/translation_table.h"

namespace quellar::app {

namespace {
Language g_language = Language::Hungarian;
}  // namespace

std::optional<Language> languageFromText(std::string_view text) {
    if (text == "hu") {
        return Language::Hungarian;
    }
    if (text == "en") {
        return Language::English;
    }
    return std::nullopt;
}

std::string_view languageCode(Language language) {
    return language == Language::English ? "en" : "hu";
}

Language chooseLanguage(std::optional<Language> commandLine,
                        std::optional<std::string_view> stored) {
    if (commandLine) {
        return *commandLine;
    }
    return languageFromText(stored.value_or("hu")).value_or(Language::Hungarian);
}

std::string invalidLanguageMessage(std::string_view text) {
    return translate("Quellar", "Ismeretlen nyelv: \"") + std::string(text) +
           translate("Quellar", "\". Lehetséges értékek: hu, en.");
}

void setLanguage(Language language) {
    g_language = language;
}

Language currentLanguage() {
    return g_language;
}

std::string translate(std::string_view context, std::string_view source) {
    if (g_language == Language::Hungarian) {
        return std::string(source);
    }
    const auto texts = englishTexts();
    const auto key = std::tie(context, source);
    // The binary search needs the table sorted by context, then source; it may stop at a
    // neighbour, hence the equality test below.
    const auto found = std::lower_bound(
        texts.begin(), texts.end(), key,
        [](const TranslatedText& text, auto k) { return std::tie(text.context, text.source) < k; });
    if (found == texts.end() || found->context != context || found->source != source ||
        found->translation.empty()) {
        return std::string(source);
    }
    return std::string(found->translation);
}

}  // namespace quellar::app
