#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "board_settling.h"
#include "window_fixture.h"

using quellar::testing::settle;
using quellar::testing::WindowFixture;

// The Tab key walks each page in reading order and comes back to the tab strip; Shift+Tab walks
// the same way back. Disabled controls are passed by.
class TabOrderTest : public QObject {
    Q_OBJECT

  private slots:
    void tabWalksThePage_data();
    void tabWalksThePage();
    void tabEntersATerminalGroupAtTheSelectedTerminal();
};

namespace {

// The tab strip in a walk.
const QString kTabs = QStringLiteral("tabs");

// Enough presses to go round any page, so that a chain that never returns still ends the walk.
constexpr int kMostPresses = 60;

QString focusName(WindowFixture& window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return QStringLiteral("(none)");
    }
    return focus == window.lap().tabs()->tabBar() ? kTabs : focus->objectName();
}

// The controls the focus passes, pressing Tab (or Shift+Tab) until it reaches the tab strip.
QStringList walk(WindowFixture& window, bool forward) {
    QStringList visited;
    for (int press = 0; press < kMostPresses; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        visited << focusName(window);
        if (visited.back() == kTabs) {
            break;
        }
    }
    return visited;
}

QStringList names(const QString& prefix, std::initializer_list<int> indices) {
    QStringList list;
    for (const int index : indices) {
        list << QStringLiteral("%1_%2").arg(prefix).arg(index);
    }
    return list;
}

}  // namespace

void TabOrderTest::tabWalksThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("generatorOn");
    // The controls in Tab order from the first one. The walk starts on the tab strip, or, with
    // the generator on, on the first control: focus on the tab strip stops the generator.
    QTest::addColumn<QStringList>("order");

    QTest::newRow("Motor Setup")
        << 0 << false
        << (names(QStringLiteral("FolLe"), {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11})
            << QStringList{"Funkcio", "Ut", "Utfolle", "Spm", "Tures", "Turesfolle", "Xegesz",
                           "Yegesz", "Zegesz", "Letolt"});

    const QStringList generator{"Invert_0", "Invert_1", "Invert_2", "Seb", "Impulzus", "LPT"};
    const QStringList sendButtons{"Kuld", "Torles"};
    QTest::newRow("Teszt, generator off: the bit boxes")
        << 1 << false
        << (generator + names(QStringLiteral("Bitcim"), {0, 1, 2, 3, 4, 5, 6, 7, 8}) + sendButtons);
    QTest::newRow("Teszt, generator on: the jog buttons")
        << 1 << true
        << (names(QStringLiteral("Mozg"), {0, 1, 2, 3, 4, 5}) << QStringLiteral("SpindleGomb")) +
               generator + sendButtons;

    // Each motor frame from its step button to the selected terminal, "Ki" at the start.
    QTest::newRow("PC-Link") << 2 << false
                             << QStringList{"Leptet_0", "L_6",    "Leptet_1", "L_7",  "Leptet_2",
                                            "L_14",     "TapFel", "TapStop",  "TulH", "Teh200"};
    // The text box is for reading; Tab passes it by.
    QTest::newRow("Infó") << 3 << false << QStringList{};
}

void TabOrderTest::tabWalksThePage() {
    QFETCH(int, page);
    QFETCH(bool, generatorOn);
    QFETCH(QStringList, order);

    WindowFixture window;
    window.lap().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.lap()));
    window.lap().tabs()->setCurrentIndex(page);
    if (generatorOn) {
        window.control<QPushButton>(QStringLiteral("Impulzus"))->setChecked(true);
        window.control(order.front())->setFocus(Qt::TabFocusReason);
    } else {
        window.lap().tabs()->tabBar()->setFocus(Qt::TabFocusReason);
    }

    // Forward from the start; with the generator on the start is the first control.
    QStringList forward = order;
    if (generatorOn) {
        forward.removeFirst();
    }
    QCOMPARE(walk(window, true), forward << kTabs);
    if (order.isEmpty()) {
        return;
    }

    // Back from the last control to the tab strip. The generator is switched on again, as
    // reaching the tab strip may have stopped it.
    if (generatorOn) {
        window.control<QPushButton>(QStringLiteral("Impulzus"))->setChecked(true);
    }
    window.control(order.back())->setFocus(Qt::TabFocusReason);
    QStringList back(order.rbegin() + 1, order.rend());
    QCOMPARE(walk(window, false), back << kTabs);
}

void TabOrderTest::tabEntersATerminalGroupAtTheSelectedTerminal() {
    WindowFixture window;
    window.lap().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.lap()));
    window.lap().tabs()->setCurrentIndex(2);
    // The selection goes to the board; the controls are back once its transfer has ended.
    window.control<QRadioButton>(QStringLiteral("L_11"))->setChecked(true);
    QVERIFY(settle(window.lap().boardLink()));
    window.control(QStringLiteral("Leptet_1"))->setFocus(Qt::TabFocusReason);

    const auto press = [&window](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return focusName(window);
    };
    QCOMPARE(press(Qt::NoModifier), QStringLiteral("L_11"));
    QCOMPARE(press(Qt::NoModifier), QStringLiteral("Leptet_2"));
    QCOMPARE(press(Qt::ShiftModifier), QStringLiteral("L_11"));
    // Up and Down move the selection within the group, as a click on the terminal does; the
    // disabled "+" terminal is passed by. The focus is back on the terminal after the transfer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QVERIFY(settle(window.lap().boardLink()));
    QCOMPARE(focusName(window), QStringLiteral("L_13"));
    QVERIFY(window.control<QRadioButton>(QStringLiteral("L_13"))->isChecked());
}

QTEST_MAIN(TabOrderTest)
#include "tab_order_test.moc"
