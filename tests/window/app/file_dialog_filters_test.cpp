/*
 * Compares the results of nameFilters and defaultSuffix with a table of filter lists, one test run
 * for each row. Both functions work on strings alone, so no dialog is opened and the test gets by
 * with a main that needs no display.
 */
#include <QTest>

#include "app/desktop_dialogs.h"

using quellar::window::defaultSuffix;
using quellar::window::nameFilters;

// The file commands give their filters as "Name|pattern|Name|pattern"; the desktop dialog needs
// Qt's name filters and the extension a name typed without one gets.
class FileDialogFiltersTest : public QObject {
    Q_OBJECT
  private slots:
    void filtersAndSuffix_data();
    void filtersAndSuffix();
};

void FileDialogFiltersTest::filtersAndSuffix_data() {
    QTest::addColumn<QString>("filterList");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");

    // Patterns are taken in pairs with their names: "*.pwm" is already in the first name and is
    // not added again, and "*.*" turns into "*". The first pair supplies the suffix.
    QTest::newRow("setup files") << QStringLiteral("Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*")
                                 << QStringList{QStringLiteral("Setup File (*.pwm)"),
                                                QStringLiteral("Minden File (*)")}
                                 << QStringLiteral("pwm");
    QTest::newRow("trace") << QStringLiteral("VCD (*.vcd)|*.vcd")
                           << QStringList{QStringLiteral("VCD (*.vcd)")} << QStringLiteral("vcd");
    QTest::newRow("all files first") << QStringLiteral("Minden File (*.*)|*.*")
                                     << QStringList{QStringLiteral("Minden File (*)")} << QString();
    // Patterns missing from the name are added in parentheses, separated by a space. Two
    // extensions leave no single suffix to choose.
    QTest::newRow("two patterns") << QStringLiteral("Képek|*.png;*.svg")
                                  << QStringList{QStringLiteral("Képek (*.png *.svg)")}
                                  << QString();
    // An unpaired name gives an empty list, not a filter guessed from its text.
    QTest::newRow("name without pattern")
        << QStringLiteral("Setup File (*.pwm)") << QStringList{} << QString();
}

void FileDialogFiltersTest::filtersAndSuffix() {
    QFETCH(QString, filterList);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);

    QCOMPARE(nameFilters(filterList), filters);
    QCOMPARE(defaultSuffix(filterList), suffix);
}

QTEST_GUILESS_MAIN(FileDialogFiltersTest)
#include "file_dialog_filters_test.moc"
