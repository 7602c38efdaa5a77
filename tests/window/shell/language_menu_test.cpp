/*
 * Drives the language menu of a window built by WindowFixture and checks the layout of the menu
 * bar, the check marks, the stored setting and the message. Each test builds its own fixture and
 * triggers the actions by their object names. The results are then read from the fixture's
 * settings values and recorded dialogs.
 */
#include <QAction>
#include <QMenuBar>
#include <QTest>

#include "window/form/environment.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;

// "Nyelv / Language": the operator's choice of language for the next start.
class LanguageMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void menuBarKeepsOneRow();
    void theRunningLanguageIsChecked();
    void choosingTheOtherLanguageStoresItAndSaysWhenItApplies();
    void choosingTheRunningLanguageSaysNothing();
};

void LanguageMenuTest::menuBarKeepsOneRow() {
    WindowFixture window;
    QMenuBar* bar = window.lap().menuBar();
    const QList<QAction*> menus = bar->actions();
    // A failed comparison leaves the test at once, so menus[2] is reached only when it exists.
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus[2]->objectName(), QStringLiteral("Mnyelv"));
    QCOMPARE(menus[2]->text(), QStringLiteral("Nyelv / Language"));
    for (QAction* menu : menus) {
        // A menu that wrapped to a second row would have a larger top than the first one.
        // QRect::right() is the last column inside the rectangle, so in a bar 400 wide a menu may
        // end at 399 but not at 400.
        const QRect place = bar->actionGeometry(menu);
        QCOMPARE(place.top(), bar->actionGeometry(menus.first()).top());
        QVERIFY2(place.right() < bar->width(), qPrintable(menu->text()));
    }
    // The form starts right below a menu bar of one row, as designed.
    QCOMPARE(window.lap().centralWidget()->y(), bar->height());
    QCOMPARE(bar->height(), bar->sizeHint().height());
}

void LanguageMenuTest::theRunningLanguageIsChecked() {
    WindowFixture window;
    QVERIFY(window.action(QStringLiteral("MnyelvHu"))->isChecked());
    QVERIFY(!window.action(QStringLiteral("MnyelvEn"))->isChecked());
}

void LanguageMenuTest::choosingTheOtherLanguageStoresItAndSaysWhenItApplies() {
    WindowFixture window;
    window.action(QStringLiteral("MnyelvEn"))->trigger();
    QCOMPARE(window.settings.values.value(QStringLiteral("Setup/Lang")), QStringLiteral("en"));
    // The check mark moves at once, although the running window keeps its language until the next
    // start.
    QVERIFY(window.action(QStringLiteral("MnyelvEn"))->isChecked());
    QVERIFY(!window.action(QStringLiteral("MnyelvHu"))->isChecked());
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(window.dialogs.messages[0].icon, quellar::window::form::MessageIcon::Information);
    QCOMPARE(window.dialogs.messages[0].text,
             QString::fromUtf8("A választott nyelv a program következő indításakor lép "
                               "életbe.\r\nThe chosen language takes effect when the program "
                               "starts next."));
}

void LanguageMenuTest::choosingTheRunningLanguageSaysNothing() {
    WindowFixture window;
    window.action(QStringLiteral("MnyelvEn"))->trigger();
    window.action(QStringLiteral("MnyelvHu"))->trigger();
    QCOMPARE(window.settings.values.value(QStringLiteral("Setup/Lang")), QStringLiteral("hu"));
    // The one message belongs to the switch to English. Going back to the running language stores
    // hu again but adds no second message.
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
}

QTEST_MAIN(LanguageMenuTest)
#include "language_menu_test.moc"
