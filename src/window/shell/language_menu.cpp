/*
 * Adds the language menu to the menu bar and handles a pick from it. The pick goes straight into
 * the settings, while the running window keeps its language. The items hold on to the environment
 * by reference, so it must outlive the window.
 */
#include "window/shell/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/i18n/language.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"

namespace quellar::window::shell {

namespace {

const QString kNextStart = QStringLiteral(
    "A választott nyelv a program következő indításakor lép életbe.\r\n"
    "The chosen language takes effect when the program starts next.");

void choose(i18n::Language language, form::Environment& environment) {
    // Stored even when it is the running language: in a Hungarian run, picking English and then
    // Magyar must put Hungarian back in the settings. That second pick shows no message, since the
    // next start changes nothing.
    environment.settings.setValue(form::settings_keys::kSection, form::settings_keys::kLang,
                                  QString::fromLatin1(i18n::languageCode(language).data()));
    if (language != i18n::currentLanguage()) {
        environment.dialogs.message({.icon = form::MessageIcon::Information,
                                     .buttons = form::MessageButtons::Ok,
                                     .title = form::kApplicationTitle,
                                     .text = kNextStart});
    }
}

}  // namespace

void addLanguageMenu(QMainWindow* window, QAction* before, form::Environment& environment) {
    auto* menu = new QMenu(QStringLiteral("Nyelv / Language"), window->menuBar());
    window->menuBar()->insertMenu(before, menu);
    menu->setObjectName(QStringLiteral("Mnyelv"));
    menu->menuAction()->setObjectName(QStringLiteral("Mnyelv"));
    auto* group = new QActionGroup(menu);
    const std::pair<const char*, i18n::Language> items[] = {{"Magyar", i18n::Language::Hungarian},
                                                            {"English", i18n::Language::English}};
    for (const auto& [caption, language] : items) {
        QAction* item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(language == i18n::Language::English ? QStringLiteral("MnyelvEn")
                                                                : QStringLiteral("MnyelvHu"));
        item->setCheckable(true);
        item->setChecked(language == i18n::currentLanguage());
        group->addAction(item);
        // The language is captured by value, as the loop variable is gone when the click comes.
        // The signal is triggered rather than toggled, so a tick set or cleared by code stores
        // nothing. With the window as context, the connection ends with it.
        QObject::connect(item, &QAction::triggered, window,
                         [language, &environment] { choose(language, environment); });
    }
}

}  // namespace quellar::window::shell
