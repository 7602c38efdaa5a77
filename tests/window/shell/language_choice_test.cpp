/*
 * Runs chooseLanguage over a table of command lines, stored settings and locale languages and
 * compares the language it picks. choice_data fills the rows, and Qt Test calls choice once for
 * each row. Every call builds its own in-memory store, so no row sees a setting left by another.
 * One more test passes a language code other than hu and en and looks at the error text instead.
 */
#include <QTest>
#include <optional>

#include "core/i18n/language.h"
#include "memory_settings_store.h"
#include "window/form/settings_keys.h"
#include "window/shell/language_choice.h"

using quellar::i18n::Language;
namespace keys = quellar::window::form::settings_keys;

// Lets Language serve as a column type: addColumn and QFETCH identify a column's values by their
// metatype.
Q_DECLARE_METATYPE(Language)

// The window's language: --lang wins over the setting `Lang`, the locale's language without
// either.
class LanguageChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void choice_data();
    void choice();
    void unknownLanguageOnTheCommandLineIsRefused();
};

void LanguageChoiceTest::choice_data() {
    QTest::addColumn<QStringList>("arguments");
    // An empty optional means that the key is absent from the store, which a plain QString could
    // not tell from a stored empty text.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<Language>("locale");
    QTest::addColumn<Language>("language");
    const QString program = QStringLiteral("quellar");
    const std::optional<QString> none;
    QTest::newRow("neither") << QStringList{program} << none << Language::Hungarian
                             << Language::Hungarian;
    QTest::newRow("English locale")
        << QStringList{program} << none << Language::English << Language::English;
    // The locale differs from the expected language, so Hungarian can only come from the setting.
    QTest::newRow("setting hu over the English locale")
        << QStringList{program} << std::optional(QStringLiteral("hu")) << Language::English
        << Language::Hungarian;
    QTest::newRow("--lang hu over the English locale")
        << QStringList{program, QStringLiteral("--lang"), QStringLiteral("hu")} << none
        << Language::English << Language::Hungarian;
    QTest::newRow("setting en") << QStringList{program} << std::optional(QStringLiteral("en"))
                                << Language::Hungarian << Language::English;
    QTest::newRow("setting hu") << QStringList{program} << std::optional(QStringLiteral("hu"))
                                << Language::Hungarian << Language::Hungarian;
    // "English" is not one of the codes hu and en, so the setting counts as absent and the
    // Hungarian locale decides. Unlike a bad --lang, it must not raise an error, which choice()
    // checks for every row.
    QTest::newRow("damaged setting")
        << QStringList{program} << std::optional(QStringLiteral("English")) << Language::Hungarian
        << Language::Hungarian;
    QTest::newRow("--lang en") << QStringList{program, QStringLiteral("--lang"),
                                              QStringLiteral("en")}
                               << none << Language::Hungarian << Language::English;
    // Covers the form with an equals sign, where option and value are a single argument.
    QTest::newRow("--lang wins") << QStringList{program, QStringLiteral("--lang=hu")}
                                 << std::optional(QStringLiteral("en")) << Language::Hungarian
                                 << Language::Hungarian;
    // Another option with its own value comes first, so --lang must be found at any position.
    // Setting and locale both say Hungarian, which leaves the argument as the only source of
    // English.
    QTest::newRow("--lang among others")
        << QStringList{program, QStringLiteral("--port"), QStringLiteral("sim"),
                       QStringLiteral("--lang"), QStringLiteral("en")}
        << std::optional(QStringLiteral("hu")) << Language::Hungarian << Language::English;
}

void LanguageChoiceTest::choice() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, stored);
    QFETCH(Language, locale);
    QFETCH(Language, language);
    quellar::testing::MemorySettingsStore settings;
    if (stored) {
        settings.setValue(keys::kSection, keys::kLang, *stored);
    }
    const quellar::window::shell::LanguageChoice choice =
        quellar::window::shell::chooseLanguage(arguments, settings, locale);
    QCOMPARE(choice.language, language);
    QVERIFY(choice.error.isEmpty());
}

void LanguageChoiceTest::unknownLanguageOnTheCommandLineIsRefused() {
    quellar::testing::MemorySettingsStore settings;
    const quellar::window::shell::LanguageChoice choice = quellar::window::shell::chooseLanguage(
        {QStringLiteral("quellar"), QStringLiteral("--lang"), QStringLiteral("de")}, settings,
        Language::Hungarian);
    QCOMPARE(choice.error, QStringLiteral("Ismeretlen nyelv: \"de\". Lehetséges értékek: hu, en."));
}

QTEST_MAIN(LanguageChoiceTest)
#include "language_choice_test.moc"
