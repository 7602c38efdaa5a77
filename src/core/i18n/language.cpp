#include "core/i18n/language.h"

#include <algorithm>
#include <tuple>

#include "core/i18n/translation_table.h"

namespace quellar::i18n {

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

std::optional<std::string> languageArgument(const std::vector<std::string>& arguments) {
    constexpr std::string_view kOption = "--lang";
    std::optional<std::string> value;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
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
