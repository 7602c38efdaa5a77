/*
 * Presses Space on buttons that go disabled while their work runs, and checks where the keyboard
 * focus is afterwards. Each test gets a new rig and an active window, sets the focus, presses the
 * key and, for the board transfers, waits for the board to settle before looking again. The wiring
 * walk differs: there the focus moves on purpose between two buttons.
 */
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "link_window_rig.h"
#include "window/port_tools/port_check_window.h"
#include "window/port_tools/port_tools.h"
#include "window/port_tools/wiring_walk.h"
#include "window/shell/lap.h"

using quellar::testing::LinkWindowRig;
using quellar::testing::settle;
using quellar::window::form::MessageAnswer;

// Controls that disable themselves while they work: the keyboard focus must not slip to the next
// control meanwhile, or the operator's next Space presses a control he never chose.
class SelfDisablingFocusTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void tapFelKeepsTheFocusStepAfterStep();
    void letoltHasTheFocusBackAfterTheUpload();
    void wiringWalkHandsTheFocusBetweenStartAndStop();

  private:
    QPushButton* focused(const QString& name);
    // Goes to whichever widget has the focus, not to a named button, so a focus that slipped in
    // one round would press the wrong control in the next.
    void space() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }

    std::unique_ptr<LinkWindowRig> m_rig;
};

void SelfDisablingFocusTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
    m_rig->lap->activateWindow();
    // QApplication::focusWidget() is null until one of the application's windows is active, and
    // space() relies on it.
    QVERIFY(QTest::qWaitForWindowActive(m_rig->lap.get()));
}

void SelfDisablingFocusTest::cleanup() {
    m_rig.reset();
}

QPushButton* SelfDisablingFocusTest::focused(const QString& name) {
    auto* button = m_rig->control<QPushButton>(name);
    button->setFocus(Qt::TabFocusReason);
    return button;
}

void SelfDisablingFocusTest::tapFelKeepsTheFocusStepAfterStep() {
    // The page must be current first, since a button on a hidden page can't take the focus.
    m_rig->lap->tabs()->setCurrentIndex(2);
    QPushButton* tapFel = focused(QStringLiteral("TapFel"));

    // Space is pressed again without setting the focus anew; each press must raise the load level
    // by exactly one.
    for (int level = 1; level <= 3; ++level) {
        space();
        // Off for its transfer, and back with the focus once it has gone out.
        QVERIFY(!tapFel->isEnabled());
        QVERIFY(settle(m_rig->board()));
        QVERIFY(tapFel->isEnabled());
        QCOMPARE(QApplication::focusWidget(), tapFel);
        QCOMPARE(m_rig->lap->state().loadLevel, level);
    }
}

void SelfDisablingFocusTest::letoltHasTheFocusBackAfterTheUpload() {
    QPushButton* letolt = focused(QStringLiteral("Letolt"));
    // Set before the key press, so that the answer is ready when the question comes up.
    m_rig->dialogs.answer(MessageAnswer::Yes);

    space();
    QVERIFY(!letolt->isEnabled());
    // The closing box comes once the transfer's end has been taken in.
    QVERIFY(settle(m_rig->board()));
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{2});
    QVERIFY(letolt->isEnabled());
    QCOMPARE(QApplication::focusWidget(), letolt);
}

void SelfDisablingFocusTest::wiringWalkHandsTheFocusBetweenStartAndStop() {
    quellar::window::port_tools::PortCheckWindow& window = m_rig->lap->portTools().portCheck();
    window.show();
    auto* start = window.findChild<QPushButton*>(QStringLiteral("BekotesIndit"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("BekotesLeallit"));
    start->setFocus(Qt::TabFocusReason);
    // Uses the window's own focus widget, which is known even while another window is the active
    // one.
    QTest::keyClick(window.focusWidget(), Qt::Key_Space);
    QVERIFY(window.walk().running());
    QCOMPARE(window.focusWidget(), stop);
    QTest::keyClick(window.focusWidget(), Qt::Key_Space);
    QVERIFY(!window.walk().running());
    QCOMPARE(window.focusWidget(), start);
}

QTEST_MAIN(SelfDisablingFocusTest)
#include "self_disabling_focus_test.moc"
