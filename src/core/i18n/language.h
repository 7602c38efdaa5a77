#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The language the operator reads the programs in. Hungarian is the language of the sources; the
// English texts come from the translation file of the project, the one the window's Qt
// translation is made from, turned into a table at build time so that the core and quellar-cli
// need no Qt to use it.
namespace quellar::i18n {

enum class Language { Hungarian, English };

// "hu" or "en", as --lang and the setting `Lang` take it; nothing for any other text.
std::optional<Language> languageFromText(std::string_view text);
std::string_view languageCode(Language language);

// The value of an environment variable; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
std::optional<std::string> processEnvironment(const char* name);

// The language the locale asks for, as Qt programs read it: first the colon-separated list of
// LANGUAGE, then the message locale, the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty. The first of these that names a language the program has decides: English for
// "en" ("en_GB.UTF-8", "en@quot"), Hungarian for "hu". Languages without a translation are passed
// over; "C", "POSIX", no locale at all or none that the program has give Hungarian, the form's
// own language.
Language localeLanguage(const EnvironmentLookup& environment);

// The command line's choice, else the stored one, else the locale's. A stored text that names no
// language is taken as Hungarian, so a damaged setting never keeps the program from starting.
Language chooseLanguage(std::optional<Language> commandLine, std::optional<std::string_view> stored,
                        Language locale);

// The value of --lang among a program's arguments (the first is the program), given as
// "--lang en" or "--lang=en"; the last one counts. Read before the rest of the command line, so
// that its help and its messages are already in the chosen language.
std::optional<std::string> languageArgument(const std::vector<std::string>& arguments);

// Why --lang refused the text, for the operator.
std::string invalidLanguageMessage(std::string_view text);

// The language of every text that passes `translate`; Hungarian until set. Set once at start-up.
void setLanguage(Language language);
Language currentLanguage();

// Marks a text of a table for the translation file; the table's user passes it to `translate`.
#define QUELLAR_TRANSLATE_NOOP(context, text) text

// `source` in the current language: as it is in Hungarian, and also when the table has no
// translation for it. The context names the part of the program; the window uses the same one.
std::string translate(std::string_view context, std::string_view source);

// `pattern` with %1, %2, ... replaced by the arguments, so that a translation may put them in
// the order of its own language. A number without its argument stays as it is.
std::string filledIn(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace quellar::i18n
