/*
 * Tries mouse and key gestures on the LPT list, several of which would deselect an item in an
 * ordinary list, and checks the selected row and the board's address afterwards. A data row
 * carries the gesture as a function and the row it must end on; the test puts the selection on row
 * 1 before running it.
 */
#include <QListWidget>
#include <QTest>
#include <functional>

#include "diagnostics_rig.h"

using quellar::testing::DiagnosticsRig;

// The `LPT` list on the page "Teszt": whatever the operator does with mouse and keyboard,
// exactly one item stays selected, so the board always has an address to be switched off at.
class LptListTest : public QObject {
    Q_OBJECT
  private slots:
    void oneItemStaysSelected_data();
    void oneItemStaysSelected();
};

using Action = std::function<void(QListWidget&)>;
// Lets the test table store a std::function as a column type. It has to stand before the first
// addColumn<Action> or QFETCH of it.
Q_DECLARE_METATYPE(Action)

namespace {

// The point is in viewport coordinates, so clicks with it must go to list.viewport(). The row must
// exist, since its item is passed on unchecked.
QPoint centreOf(QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

void key(QListWidget& list, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&list, key, modifiers);
}

}  // namespace

void LptListTest::oneItemStaysSelected_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("selectedRow");

    QTest::newRow("Ctrl+click on the selected item") << Action([](QListWidget& list) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 1));
    }) << 1;
    QTest::newRow("Ctrl+Space on the selected item")
        << Action([](QListWidget& list) { key(list, Qt::Key_Space, Qt::ControlModifier); }) << 1;
    // Pressed twice, because a toggle would undo on the second press what the first one did.
    QTest::newRow("Ctrl+Down, then Ctrl+Space twice") << Action([](QListWidget& list) {
        key(list, Qt::Key_Down, Qt::ControlModifier);
        key(list, Qt::Key_Space, Qt::ControlModifier);
        key(list, Qt::Key_Space, Qt::ControlModifier);
    }) << 2;
    // Runs 1, 2, 1, 0, and the last Up has to stay at the top row.
    QTest::newRow("Down, Up, Up, Up") << Action([](QListWidget& list) {
        key(list, Qt::Key_Down);
        key(list, Qt::Key_Up);
        key(list, Qt::Key_Up);
        key(list, Qt::Key_Up);
    }) << 0;
    QTest::newRow("End, then Ctrl+click there") << Action([](QListWidget& list) {
        key(list, Qt::Key_End);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          centreOf(list, list.count() - 1));
    }) << 2;
    QTest::newRow("click on another item, Ctrl+click on it") << Action([](QListWidget& list) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(list, 0));
    }) << 0;
}

void LptListTest::oneItemStaysSelected() {
    QFETCH(Action, action);
    QFETCH(int, selectedRow);

    DiagnosticsRig rig;
    QListWidget& list = *rig.pages.testPage().LPT;
    rig.tabs->setCurrentIndex(0);
    // Gives every gesture the same start, row 1, which the expected rows count from.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    list.setFocus();
    QCOMPARE(list.selectedItems().size(), 1);

    action(list);
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(list.row(list.selectedItems().first()), selectedRow);
    // The address must follow the selection: row 2 stands for 0x3BC. An empty optional, meaning no
    // address, would fail here.
    QCOMPARE(rig.board.selectedAddress(),
             std::optional<std::uint32_t>(std::array{0x378U, 0x278U, 0x3BCU}[selectedRow]));
}

QTEST_MAIN(LptListTest)
#include "lpt_list_test.moc"
