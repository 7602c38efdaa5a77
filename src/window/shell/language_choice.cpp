/*
 * Settles the language in two steps: chooseLanguage works out which one applies, and
 * installLanguage then switches the core's texts and loads the matching Qt translation. The
 * application object must exist before the second step, because translators are installed on it
 * and owned by it.
 */
#include "window/shell/language_choice.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <string>
#include <vector>

#include "window/form/settings_keys.h"

namespace quellar::window::shell {

namespace {

void loadTranslator(const QString& name, const QString& folder) {
    // installTranslator takes no ownership, so the application as parent frees the translator. A
    // file that fails to load only leaves the texts untranslated.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

LanguageChoice chooseLanguage(const QStringList& arguments, form::SettingsStore& settings,
                              i18n::Language locale) {
    LanguageChoice choice;
    std::vector<std::string> texts;
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    std::optional<i18n::Language> commandLine;
    if (const std::optional<std::string> argument = i18n::languageArgument(texts)) {
        commandLine = i18n::languageFromText(*argument);
        // A refused argument ends the choice before the settings are read. `language` then still
        // holds its default, Hungarian, so `error` has to be looked at first.
        if (!commandLine) {
            choice.error = QString::fromStdString(i18n::invalidLanguageMessage(*argument));
            return choice;
        }
    }
    const std::optional<QString> stored =
        settings.value(form::settings_keys::kSection, form::settings_keys::kLang);
    // A named local, because the string_view passed below points into it.
    const std::string storedText = stored.value_or(QString()).toStdString();
    choice.language = i18n::chooseLanguage(
        commandLine, stored ? std::optional<std::string_view>(storedText) : std::nullopt, locale);
    return choice;
}

void installLanguage(i18n::Language language) {
    i18n::setLanguage(language);
    if (language == i18n::Language::English) {
        loadTranslator(QStringLiteral("quellar_en"), QStringLiteral(":/i18n"));
    } else {
        // The buttons of the dialogs ("Igen", "Nem", "Mégse") speak the window's language too.
        loadTranslator(QStringLiteral("qtbase_hu"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

}  // namespace quellar::window::shell
