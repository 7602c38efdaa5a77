/*
 * Settles the window's language in two steps. chooseLanguage weighs the command line, the stored
 * setting and the locale without changing anything, and installLanguage then makes a language
 * current and loads the Qt translations that go with it.
 */
#include "window/app/language_choice.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <string>
#include <vector>

#include "window/form/settings_keys.h"

namespace quellar::window {

namespace {

void loadTranslator(const QString& name, const QString& folder) {
    // The application object must exist by now: it becomes the translator's parent and keeps it
    // alive, since Qt does not take ownership of an installed translator.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

LanguageChoice chooseLanguage(const QStringList& arguments, SettingsStore& settings,
                              app::Language locale) {
    LanguageChoice choice;
    std::vector<std::string> texts;
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    std::optional<app::Language> commandLine;
    if (const std::optional<std::string> argument = app::languageArgument(texts)) {
        commandLine = app::languageFromText(*argument);
        if (!commandLine) {
            // A bad argument ends the choice here, with the stored setting unread, so a caller has
            // to look at the error before using the language.
            choice.error = QString::fromStdString(app::invalidLanguageMessage(*argument));
            return choice;
        }
    }
    const std::optional<QString> stored =
        settings.value(settings_keys::kSection, settings_keys::kLang);
    // Held in a named string because the string_view passed below points into it.
    const std::string storedText = stored.value_or(QString()).toStdString();
    choice.language = app::chooseLanguage(
        commandLine, stored ? std::optional<std::string_view>(storedText) : std::nullopt, locale);
    return choice;
}

void installLanguage(app::Language language) {
    app::setLanguage(language);
    if (language == app::Language::English) {
        loadTranslator(QStringLiteral("quellar_en"), QStringLiteral(":/i18n"));
    } else {
        // The buttons of the dialogs ("Igen", "Nem", "Mégse") speak the window's language too.
        loadTranslator(QStringLiteral("qtbase_hu"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

}  // namespace quellar::window
