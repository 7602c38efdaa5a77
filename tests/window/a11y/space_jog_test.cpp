#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "diagnostics_rig.h"
#include "window/test_pages/pulse_generator.h"

using quellar::board::BoardRevision;
using quellar::testing::DiagnosticsRig;
using quellar::testing::kData;
using quellar::testing::repeated;
using Bytes = std::vector<std::uint8_t>;

// Jogging from the keyboard: Space held on a focused jog button is the mouse button held on it.
class SpaceJogTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void spaceHeldJogsAndItsReleaseStops_data();
    void spaceHeldJogsAndItsReleaseStops();
    void repeatsOfAHeldSpaceNeitherPressNorRelease();
    void focusLeavingASpaceJogEndsIt();
    void focusLeavingAMouseJogLeavesItToTheMouse();

  private:
    const quellar::window::test_pages::TestPage& page() const { return m_rig->pages.testPage(); }
    QPushButton* focusedJog(int index) const;
    void tick() { m_rig->pages.generator().timer1Tick(); }

    std::unique_ptr<DiagnosticsRig> m_rig;
};

namespace {

// A key repeat as the platform delivers it while a key is held: a release and a press, both
// marked as repeats.
void repeatSpace(QWidget* target) {
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(target, &repeat);
    }
}

}  // namespace

void SpaceJogTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>();
    m_rig->showPage(0);
    m_rig->board.setRevision(BoardRevision::V40);
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    m_rig->port.clearTrace();
}

void SpaceJogTest::cleanup() {
    m_rig.reset();
}

QPushButton* SpaceJogTest::focusedJog(int index) const {
    QPushButton* jog = page().Mozg[static_cast<std::size_t>(index)];
    jog->setFocus(Qt::TabFocusReason);
    return jog;
}

void SpaceJogTest::spaceHeldJogsAndItsReleaseStops_data() {
    QTest::addColumn<int>("mozg");
    QTest::addColumn<Bytes>("dataWrites");

    // PCB V4.x: X step 6, dir 2; Y step 4, dir 5; Z step 1, dir 7.
    QTest::newRow("X up") << 0 << repeated({{0x04, 3}, {0x44, 3}, {0x04, 2}});
    QTest::newRow("X down") << 1 << repeated({{0x40, 3}, {0x00, 2}});
    QTest::newRow("Y left") << 2 << repeated({{0x20, 3}, {0x30, 3}, {0x20, 2}});
    QTest::newRow("Y right") << 3 << repeated({{0x10, 3}, {0x00, 2}});
    QTest::newRow("Z up") << 4 << repeated({{0x80, 3}, {0x82, 3}, {0x80, 2}});
    QTest::newRow("Z down") << 5 << repeated({{0x02, 3}, {0x00, 2}});
}

void SpaceJogTest::spaceHeldJogsAndItsReleaseStops() {
    QFETCH(int, mozg);
    QFETCH(Bytes, dataWrites);
    QPushButton* jog = focusedJog(mozg);

    QTest::keyPress(jog, Qt::Key_Space);
    tick();
    QCOMPARE(m_rig->writesTo(kData), dataWrites);
    QVERIFY(jog->isDown());

    QTest::keyRelease(jog, Qt::Key_Space);
    m_rig->port.clearTrace();
    tick();
    QVERIFY(m_rig->writesTo(kData).empty());
}

void SpaceJogTest::repeatsOfAHeldSpaceNeitherPressNorRelease() {
    // Pressed inverted, X steps without its direction line. A repeated press would read the
    // box again and add the jog with the direction line, which a tick serves first.
    page().Invert[0]->setChecked(true);
    QPushButton* jog = focusedJog(0);
    QTest::keyPress(jog, Qt::Key_Space);
    page().Invert[0]->setChecked(false);

    repeatSpace(jog);
    repeatSpace(jog);
    tick();
    QCOMPARE(m_rig->writesTo(kData), repeated({{0x40, 3}, {0x00, 2}}));
}

void SpaceJogTest::focusLeavingASpaceJogEndsIt() {
    QPushButton* jog = focusedJog(2);
    QTest::keyPress(jog, Qt::Key_Space);
    // The release of the key will go to whichever control has the focus then.
    QTest::keyClick(jog, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page().Mozg[3]);

    tick();
    QVERIFY(m_rig->writesTo(kData).empty());
}

void SpaceJogTest::focusLeavingAMouseJogLeavesItToTheMouse() {
    QPushButton* jog = focusedJog(5);
    QTest::mousePress(jog, Qt::LeftButton);
    // The mouse release still comes to the button that was pressed.
    QTest::keyClick(jog, Qt::Key_Tab);

    tick();
    QCOMPARE(m_rig->writesTo(kData), repeated({{0x02, 3}, {0x00, 2}}));
    QTest::mouseRelease(jog, Qt::LeftButton);
    m_rig->port.clearTrace();
    tick();
    QVERIFY(m_rig->writesTo(kData).empty());
}

QTEST_MAIN(SpaceJogTest)
#include "space_jog_test.moc"
