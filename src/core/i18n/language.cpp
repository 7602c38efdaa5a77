/*
 * Decides which language the programs speak and turns Hungarian source texts into it. At start-up
 * the caller feeds the results of languageArgument and localeLanguage through chooseLanguage and
 * stores the outcome with setLanguage. From then on translate reads that one global, which has no
 * lock, and searches the sorted English table; filledIn then puts values into the translated
 * pattern.
 */
#include "core/i18n/language.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "core/i18n/translation_table.h"

namespace quellar::i18n {

namespace {

Language g_language = Language::Hungarian;

// The language part of a locale name: "en" of "en_US.UTF-8", of "en@euro" and of "en".
std::string_view languagePart(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole name is kept. A hyphen is no
    // separator, so "en-US" stays whole and matches no language.
    return locale.substr(0, locale.find_first_of("_.@"));
}

// The message locale: the first of its variables that is set and not empty wins, even "C".
std::optional<std::string> messageLocale(const EnvironmentLookup& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::optional<std::string> value = environment(name); value && !value->empty()) {
            return value;
        }
    }
    return std::nullopt;
}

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

std::optional<std::string> processEnvironment(const char* name) {
    // A null pointer must not reach the std::string constructor. A variable set to nothing gives
    // an empty string, not nullopt.
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

Language localeLanguage(const EnvironmentLookup& environment) {
    std::vector<std::string> locales;
    std::string list = environment("LANGUAGE").value_or("");
    // "de:en" gives "de" (0 to 2) and "en" (3 to 5), then start is 6 and the loop ends. The min
    // matters: npos + 1 would wrap to 0 and restart the list for ever.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        locales.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    if (std::optional<std::string> locale = messageLocale(environment)) {
        locales.push_back(std::move(*locale));
    }
    for (const std::string& locale : locales) {
        // "C", "POSIX" and an empty entry name no language and are passed over like any other
        // language the program does not have.
        if (const auto language = languageFromText(languagePart(locale))) {
            return *language;
        }
    }
    return Language::Hungarian;
}

Language chooseLanguage(std::optional<Language> commandLine, std::optional<std::string_view> stored,
                        Language locale) {
    if (commandLine) {
        return *commandLine;
    }
    if (stored) {
        // An unknown stored text does not fall through to the locale.
        return languageFromText(*stored).value_or(Language::Hungarian);
    }
    return locale;
}

std::optional<std::string> languageArgument(const std::vector<std::string>& arguments) {
    constexpr std::string_view kOption = "--lang";
    std::optional<std::string> value;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A closing "--lang" with no value after it is ignored. Otherwise the next argument is
        // consumed whatever it looks like, even if it starts with dashes.
        if (argument == kOption && i + 1 < arguments.size()) {
            value = arguments[++i];
        } else if (argument.starts_with(kOption) && argument.size() > kOption.size() &&
                   argument[kOption.size()] == '=') {
            value = std::string(argument.substr(kOption.size() + 1));
        }
    }
    return value;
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
    // The search relies on the table being sorted by context, then source, with the same
    // comparison. It returns the first entry not below the key, which may be another text, hence
    // the equality tests after it.
    const auto found = std::lower_bound(
        texts.begin(), texts.end(), key,
        [](const TranslatedText& text, auto k) { return std::tie(text.context, text.source) < k; });
    if (found == texts.end() || found->context != context || found->source != source ||
        found->translation.empty()) {
        return std::string(source);
    }
    return std::string(found->translation);
}

std::string filledIn(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit counts: "%12" is the first argument followed by "2". Inserted text is not
        // scanned again, so a "%1" inside an argument survives.
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        const auto index = marker ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (marker && index < arguments.size()) {
            text += arguments[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace quellar::i18n
