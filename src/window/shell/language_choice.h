#pragma once

#include <QString>
#include <QStringList>

#include "core/i18n/language.h"
#include "window/form/environment.h"

namespace quellar::window::shell {

struct LanguageChoice {
    i18n::Language language = i18n::Language::Hungarian;
    QString error;  // why --lang was refused; empty when it was not
};

// --lang (as "--lang en" or "--lang=en"), else the setting `Lang`, else the language of the
// locale (app::localeLanguage). Read from the raw arguments, so that the help of the command line
// is already in the chosen language.
LanguageChoice chooseLanguage(const QStringList& arguments, form::SettingsStore& settings,
                              i18n::Language locale);

// Makes `language` the language of the window, of the core's texts and of Qt's own dialog
// buttons, for the rest of the process.
void installLanguage(i18n::Language language);

}  // namespace quellar::window::shell
