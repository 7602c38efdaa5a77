/*
 * Tests the pulse generator of the test page by pressing its buttons, stepping its tick and
 * reading the port writes that result. Apart from the kernel timer test, ticks are made by calling
 * timer1Tick() directly, and the rig's clock is advanced by hand when a second step is due. A
 * start goes through switchOn(), which also empties the trace, so that writesTo() shows what the
 * ticks wrote. Data register writes carry the jog steps and control register writes the spindle
 * line, which lets a test tell an ended jog from a stopped generator.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>

#include "diagnostics_rig.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::board::Axis;
using quellar::board::BoardRevision;
using quellar::testing::DiagnosticsRig;
using quellar::testing::kControl;
using quellar::testing::kData;
using quellar::testing::repeated;
using Bytes = std::vector<std::uint8_t>;

class PulseGeneratorTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void rateSetsTheInterval_data();
    void rateSetsTheInterval();
    void switchingOnAndOffMovesTheControls();
    void heldJogStepsOncePerTick_data();
    void heldJogStepsOncePerTick();
    void everyTickRefreshesTheSpindleLine();
    void releaseOnAnyJogButtonEndsEveryJog();
    void invertIsReadAtThePress();
    void operatorEditOfSebStopsTheGenerator();
    void jogEndsWhenTheWindowIsDeactivated();
    void jogEndsWhenThePointerLeavesTheHeldButton();
    void jogEndsWhenTheButtonsAreDisabled();
    void pressOnADisabledJogButtonArmsNothing();
    void escapeReleasesImpulzus();
    void stopFromOutsideReenablesTheBitBoxes();
    void noPortAddressKeepsTheGeneratorOff();
    void tickDuringATransferIsSkipped();
    void kernelTimerDeliversTicks();
    void restoredChoicesTakeEffectAtTheNextStart();

  private:
    const quellar::window::test_pages::TestPage& page() const { return m_rig->pages.testPage(); }
    // Looks through m_rig at each call, as page() does, so both still answer rightly after a test
    // has replaced the rig. A reference kept from before the replacement would dangle.
    quellar::window::test_pages::PulseGenerator& generator() { return m_rig->pages.generator(); }
    void switchOn(const QString& rate);

    std::unique_ptr<DiagnosticsRig> m_rig;
};

namespace {

// The interval of the 100 steps/s the tests run at.
constexpr std::chrono::milliseconds kInterval100{10};

}  // namespace

void PulseGeneratorTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>();
    m_rig->showPage(0);
}

void PulseGeneratorTest::cleanup() {
    m_rig.reset();
}

// The operator types the rate and presses `Impulzus`.
void PulseGeneratorTest::switchOn(const QString& rate) {
    // Emptying the box first lets an empty rate be tested too: keyClicks() with no text types
    // nothing and the box stays empty at the start. The click below toggles Impulzus, so the
    // generator must be off when this is called.
    page().Seb->selectAll();
    QTest::keyClick(page().Seb, Qt::Key_Delete);
    QTest::keyClicks(page().Seb, rate);
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    // Held: the generator's thread may be ticking already.
    const auto held = quellar::testing::holdPort(m_rig->board);
    // Drops whatever was written up to here. The hold lasts until this function returns, so a tick
    // on another thread cannot slip in while the trace is cleared.
    m_rig->port.clearTrace();
}

void PulseGeneratorTest::rateSetsTheInterval_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("shown");

    // The interval is 1000 ms divided by the rate, rounded to whole milliseconds: 1000 / 3 gives
    // 333, and 1000 / 1500 = 0.67 gives 1.
    QTest::newRow("100 steps/s") << "100" << 10 << "100";
    QTest::newRow("3 steps/s") << "3" << 333 << "3";
    QTest::newRow("400: 2.5 goes to the even 2") << "400" << 2 << "400";
    QTest::newRow("1000 steps/s") << "1000" << 1 << "1000";
    QTest::newRow("1500 rounds to 1 ms") << "1500" << 1 << "1500";
    // A rate of 0 has no interval. It runs as 1 step/s, as do an empty box and plain letters, and
    // the box is rewritten to show the rate in use.
    QTest::newRow("0 runs at 1 step/s") << "0" << 1000 << "1";
    QTest::newRow("empty") << "" << 1000 << "1";
    QTest::newRow("not a number") << "abc" << 1000 << "1";
    // 1000 / 2000 = 0.5 goes to the even 0, which is no usable interval, so the rate drops to 1000
    // and the box says so. 1500 still rounds to 1 ms and keeps its text.
    QTest::newRow("2000 would round to 0 ms") << "2000" << 1 << "1000";
    QTest::newRow("far too fast") << "50000" << 1 << "1000";
}

void PulseGeneratorTest::rateSetsTheInterval() {
    QFETCH(QString, typed);
    QFETCH(int, interval);
    QFETCH(QString, shown);

    switchOn(typed);

    const auto& timer = generator().timer();
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), interval);
    QCOMPARE(page().Seb->text(), shown);
    // The generator's own rewrite of `Seb` is not an operator's edit: it keeps running.
    QVERIFY(page().Impulzus->isChecked());
}

void PulseGeneratorTest::switchingOnAndOffMovesTheControls() {
    const auto& timer = generator().timer();
    QVERIFY(!timer.isActive());
    // The interval before the first start belongs to no rate in the box; a start replaces it.
    QCOMPARE(timer.interval(), 100);

    switchOn(QStringLiteral("100"));
    for (QPushButton* jog : page().Mozg) {
        QVERIFY(jog->isEnabled());
    }
    QVERIFY(page().SpindleGomb->isEnabled());
    for (QCheckBox* bit : page().Bitcim) {
        QVERIFY(!bit->isEnabled());
    }
    // SpindleGomb is pressed here so that the stop below has something to release.
    QTest::mouseClick(page().SpindleGomb, Qt::LeftButton);
    QVERIFY(page().SpindleGomb->isChecked());

    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QVERIFY(!timer.isActive());
    for (QPushButton* jog : page().Mozg) {
        QVERIFY(!jog->isEnabled());
    }
    QVERIFY(!page().SpindleGomb->isEnabled());
    QVERIFY(!page().SpindleGomb->isChecked());
    for (QCheckBox* bit : page().Bitcim) {
        QVERIFY(bit->isEnabled());
    }
    // Stopping writes nothing: the lines keep their last levels.
    QVERIFY(m_rig->port.trace().empty());
}

void PulseGeneratorTest::heldJogStepsOncePerTick_data() {
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<int>("mozg");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<Bytes>("dataWrites");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("direction");

    // Each pair is a value and how many times it is written. For X up on V4.x, 0x04 is the
    // direction line and 0x40 the step line: direction alone three times, both three times,
    // direction alone twice, eight writes in all.
    QTest::newRow("V4.x X up") << BoardRevision::V40 << 0 << false
                               << repeated({{0x04, 3}, {0x44, 3}, {0x04, 2}})
                               << static_cast<int>(Axis::X) << true;
    // With the direction line low there is no lead-in: the step line goes high three times and low
    // twice, five writes instead of eight.
    QTest::newRow("V4.x X up inverted")
        << BoardRevision::V40 << 0 << true << repeated({{0x40, 3}, {0x00, 2}})
        << static_cast<int>(Axis::X) << false;
    QTest::newRow("V4.x Z down") << BoardRevision::V40 << 5 << false
                                 << repeated({{0x02, 3}, {0x00, 2}}) << static_cast<int>(Axis::Z)
                                 << false;
    QTest::newRow("V4.x Z down inverted")
        << BoardRevision::V40 << 5 << true << repeated({{0x80, 3}, {0x82, 3}, {0x80, 2}})
        << static_cast<int>(Axis::Z) << true;
    // The revision decides which lines an axis uses. Here Y has direction 0x20 and step 0x02; in
    // the next row X steps on 0x80, where V4.x uses 0x40.
    QTest::newRow("V3.2 Y left") << BoardRevision::V32 << 2 << false
                                 << repeated({{0x20, 3}, {0x22, 3}, {0x20, 2}})
                                 << static_cast<int>(Axis::Y) << true;
    QTest::newRow("V3.2 X down") << BoardRevision::V32 << 1 << false
                                 << repeated({{0x80, 3}, {0x00, 2}}) << static_cast<int>(Axis::X)
                                 << false;
}

void PulseGeneratorTest::heldJogStepsOncePerTick() {
    QFETCH(BoardRevision, revision);
    QFETCH(int, mozg);
    QFETCH(bool, inverted);
    QFETCH(Bytes, dataWrites);
    QFETCH(int, axis);
    QFETCH(bool, direction);

    m_rig->board.setRevision(revision);
    // Two jog buttons share one Invert box: 0 and 1 belong to X, 2 and 3 to Y, 4 and 5 to Z, so
    // button 5 gives box 2. The box must be set before the press, which is when it is read.
    page().Invert[static_cast<std::size_t>(mozg / 2)]->setChecked(inverted);
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[static_cast<std::size_t>(mozg)], Qt::LeftButton);

    generator().timer1Tick();
    QCOMPARE(m_rig->writesTo(kData), dataWrites);
    // Without this the second tick would fall at the same clock time as the first and take no
    // step.
    m_rig->clock.advance(kInterval100);
    generator().timer1Tick();
    Bytes twice = dataWrites;
    // The second step writes the same bytes as the first, lead-in included, even though the
    // direction has not changed.
    twice.insert(twice.end(), dataWrites.begin(), dataWrites.end());
    QCOMPARE(m_rig->writesTo(kData), twice);

    // The decoder takes the first write as the lines' resting state: all low before the jog, so
    // that the first tick's step counts as well.
    auto trace = m_rig->port.trace();
    trace.insert(trace.begin(), {kData, 0x00, trace.front().time});
    const auto steps = quellar::trace::decodeTrace(trace, kData, m_rig->board.pins()).steps;
    // Two ticks must decode to two steps, which ties the raw bytes above to the axis and direction
    // they are meant to produce.
    QCOMPARE(steps.size(), std::size_t{2});
    for (const auto& step : steps) {
        QCOMPARE(static_cast<int>(step.axis), axis);
        QCOMPARE(step.direction, direction);
    }
}

void PulseGeneratorTest::everyTickRefreshesTheSpindleLine() {
    switchOn(QStringLiteral("100"));

    // No jog held: the control register alone, relay line set while `SpindleGomb` is released.
    generator().timer1Tick();
    // 0x02 is the relay bit, set because SpindleGomb is released.
    QCOMPARE(m_rig->writesTo(kControl), Bytes{0x02});
    QVERIFY(m_rig->writesTo(kData).empty());

    // The other control bits are kept; a pressed `SpindleGomb` clears the relay bit. The line is
    // refreshed first, then the step follows.
    m_rig->port.write(kControl, 0xF0);
    // Forgets the 0xF0 just written, so that the trace below starts with the tick's own refresh.
    m_rig->port.clearTrace();
    QTest::mousePress(page().Mozg[3], Qt::LeftButton);
    generator().timer1Tick();
    QTest::mouseClick(page().SpindleGomb, Qt::LeftButton);
    m_rig->clock.advance(kInterval100);
    generator().timer1Tick();
    // The first tick keeps 0xF0 and adds the relay bit, 0xF0 | 0x02 = 0xF2; the second comes after
    // SpindleGomb was pressed and clears the bit again.
    QCOMPARE(m_rig->writesTo(kControl), (Bytes{0xF2, 0xF0}));
    const auto& trace = m_rig->port.trace();
    // Each tick makes one control write and five data writes, as Mozg(3) steps with its direction
    // line low. That puts the second tick's refresh at index 6.
    QCOMPARE(trace.size(), std::size_t{2 * (1 + 5)});
    QCOMPARE(trace[0].address, kControl);
    QCOMPARE(trace[6].address, kControl);
}

void PulseGeneratorTest::releaseOnAnyJogButtonEndsEveryJog() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    QTest::mousePress(page().Mozg[4], Qt::RightButton);
    // The release comes on a button that was never pressed and with a third mouse button, and
    // still ends both jogs.
    QTest::mouseRelease(page().Mozg[3], Qt::MiddleButton);

    generator().timer1Tick();
    QVERIFY(m_rig->writesTo(kData).empty());

    // Any mouse button jogs.
    QTest::mousePress(page().Mozg[5], Qt::RightButton);
    // The clock has not moved since the tick before. That tick took no step, so it does not hold
    // this one back.
    generator().timer1Tick();
    QCOMPARE(m_rig->writesTo(kData), repeated({{0x02, 3}, {0x00, 2}}));
}

void PulseGeneratorTest::invertIsReadAtThePress() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    page().Invert[0]->setChecked(true);

    generator().timer1Tick();
    // These are the bytes of X up without inversion: the box changed after the press, and the
    // running jog keeps its direction.
    QCOMPARE(m_rig->writesTo(kData), repeated({{0x04, 3}, {0x44, 3}, {0x04, 2}}));
}

void PulseGeneratorTest::operatorEditOfSebStopsTheGenerator() {
    switchOn(QStringLiteral("100"));
    // The key is added to the text in the box, so 100 becomes 1000. This is why the restart below
    // runs at 1 ms instead of 10.
    QTest::keyClicks(page().Seb, QStringLiteral("0"));

    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(!generator().timer().isActive());
    QVERIFY(!page().Mozg[0]->isEnabled());
    // The new rate takes effect at the next start.
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QCOMPARE(generator().timer().interval(), 1);
}

void PulseGeneratorTest::jogEndsWhenTheWindowIsDeactivated() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[2], Qt::LeftButton);

    // The release may go to another window now; the jog must not run on without it.
    QEvent deactivate(QEvent::WindowDeactivate);
    // Sent straight to the tab window, so the test does not depend on a window manager moving the
    // activation.
    QApplication::sendEvent(m_rig->tabs.get(), &deactivate);

    generator().timer1Tick();
    QVERIFY(m_rig->writesTo(kData).empty());
    // The jog alone has ended; the generator itself keeps ticking.
    QVERIFY(generator().timer().isActive());
}

void PulseGeneratorTest::jogEndsWhenThePointerLeavesTheHeldButton() {
    switchOn(QStringLiteral("100"));
    QPushButton* held = page().Mozg[0];
    QTest::mousePress(held, Qt::LeftButton);
    const auto dragTo = [held](QPoint to) {
        // A move names no button as changed but reports the left one as still held, which is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), held->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(held, &move);
    };
    // A drag within the button keeps the jog.
    dragTo(QPoint(1, 1));
    generator().timer1Tick();
    QVERIFY(!m_rig->writesTo(kData).empty());

    // Off the button, the button is drawn up and the jog ends; back on it, it stays ended.
    dragTo(QPoint(held->width() + 5, held->height() / 2));
    dragTo(held->rect().center());
    m_rig->port.clearTrace();
    // A full interval passes, so the missing step can be put down to the ended jog and not to a
    // tick that came too soon.
    m_rig->clock.advance(kInterval100);
    generator().timer1Tick();
    QVERIFY(m_rig->writesTo(kData).empty());
    QVERIFY(generator().timer().isActive());

    // A new press jogs again.
    QTest::mouseRelease(held, Qt::LeftButton);
    QTest::mousePress(held, Qt::LeftButton);
    // Again a full interval, measured from the step taken before the drag, so that the new press
    // may step.
    m_rig->clock.advance(kInterval100);
    generator().timer1Tick();
    QVERIFY(!m_rig->writesTo(kData).empty());
}

void PulseGeneratorTest::jogEndsWhenTheButtonsAreDisabled() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[1], Qt::LeftButton);
    // Switched off with the button still held: the disabled button never sees the release.
    page().Impulzus->setChecked(false);
    // Switched on again without a new press. The jog button is enabled once more, so a jog that
    // had outlived the stop would show in the next tick.
    page().Impulzus->setChecked(true);
    m_rig->port.clearTrace();

    generator().timer1Tick();
    QVERIFY(m_rig->writesTo(kData).empty());
}

void PulseGeneratorTest::pressOnADisabledJogButtonArmsNothing() {
    // The mouse held on `Mozg(0)` while the generator is off, then `Impulzus` switched on from
    // the keyboard: the button is enabled now, but the press was made before.
    QVERIFY(!page().Mozg[0]->isEnabled());
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    page().Impulzus->setFocus(Qt::TabFocusReason);
    // Space toggles Impulzus through the keyboard, so no mouse release is sent that could end a
    // jog and hide a wrongly armed one.
    QTest::keyClick(page().Impulzus, Qt::Key_Space);
    QVERIFY(page().Impulzus->isChecked());
    QVERIFY(page().Mozg[0]->isEnabled());
    m_rig->port.clearTrace();

    generator().timer1Tick();
    QVERIFY(m_rig->writesTo(kData).empty());
    // A press made now jogs.
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    // The tick above took no step, so this one may step although the clock stands still.
    generator().timer1Tick();
    QVERIFY(!m_rig->writesTo(kData).empty());
}

void PulseGeneratorTest::escapeReleasesImpulzus() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    // The key goes to the rate box, not to Impulzus: Escape must stop the generator from there
    // too.
    QTest::keyClick(page().Seb, Qt::Key_Escape);

    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(!generator().timer().isActive());
    QVERIFY(!page().Mozg[0]->isEnabled());
}

void PulseGeneratorTest::stopFromOutsideReenablesTheBitBoxes() {
    switchOn(QStringLiteral("100"));
    generator().stopFromOutside();

    QVERIFY(!generator().timer().isActive());
    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(std::ranges::all_of(page().Bitcim, [](QCheckBox* box) { return box->isEnabled(); }));
    // A stop from outside leaves the port alone, just as a stop by the operator does.
    QVERIFY(m_rig->port.trace().empty());
}

void PulseGeneratorTest::noPortAddressKeepsTheGeneratorOff() {
    // With nothing selected in LPT there is no address to write to: the start is refused with a
    // message, and Impulzus must not stay down.
    page().LPT->clearSelection();
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);

    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(!generator().timer().isActive());
    QVERIFY(!page().Mozg[0]->isEnabled());
    QVERIFY(!m_rig->dialogs.messages.empty());
}

void PulseGeneratorTest::tickDuringATransferIsSkipped() {
    switchOn(QStringLiteral("100"));
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    bool sawBusy = false;
    connect(&m_rig->board, &quellar::window::board_link::BoardLink::transferStarted, this, [&] {
        // Records that the transfer was really under way when the tick came. Without it the test
        // could pass on a tick made before or after.
        sawBusy = m_rig->board.busy();
        generator().timer1Tick();
    });

    QVERIFY(m_rig->board.sendCoil(quellar::board::Axis::X, quellar::board::Coil::L1));

    QVERIFY(sawBusy);
    // The whole tick is skipped, not just the step: even the spindle refresh, which a tick
    // otherwise makes with no jog held, is missing.
    QVERIFY(m_rig->writesTo(kControl).empty());
    // The held jog must not disturb the transfer: the three bytes for X and L1 arrive intact.
    // sendCoil() puts no off command in front of them.
    QCOMPARE(m_rig->linkBytes(), (Bytes{99, 0, 1}));
}

void PulseGeneratorTest::kernelTimerDeliversTicks() {
    // Replaces the rig from init() with one whose ticks come from a timing thread. The new rig is
    // complete before the assignment destroys the old one, so both exist for a moment.
    m_rig = std::make_unique<DiagnosticsRig>(DiagnosticsRig::Ticks::TimingThread);
    m_rig->showPage(0);
    switchOn(QStringLiteral("1000"));
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);

    // No timing is asserted here, only that the kernel timer reaches the tick handler, which
    // refreshes the spindle line on every tick. The rig's clock stands still, so only the first
    // tick steps: the others would come closer than half an interval.
    QTRY_VERIFY(m_rig->writesTo(kControl).size() >= 3);
    // One step of X up is 3 + 3 + 2 = 8 data writes; a second step would make it 16.
    QCOMPARE(m_rig->writesTo(kData).size(), std::size_t{8});
    QTest::mouseRelease(page().Mozg[0], Qt::LeftButton);
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    // The tick count can still be read after the stop.
    QVERIFY(generator().timer().counts().ticks() >= 3);
}

void PulseGeneratorTest::restoredChoicesTakeEffectAtTheNextStart() {
    // No rate is typed, so the generator starts at the page's own rate, which gives the 10 ms
    // checked below.
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    // Restoring the stored rate is no operator's edit: the generator runs on at its old rate.
    generator().setRateText(QStringLiteral("250"));
    generator().setInverted(1, true);
    QVERIFY(generator().timer().isActive());
    // 250 steps/s would give 4 ms, so 10 shows that the running timer was left alone while the new
    // text already stands in the box.
    QCOMPARE(generator().timer().interval(), 10);
    QVERIFY(page().Invert[1]->isChecked());
    QVERIFY(generator().inverted(1));
    QVERIFY(!generator().inverted(0));

    // Off and on again: the first click stops the generator, the second starts it and reads the
    // restored rate, 1000 / 250 = 4 ms.
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QCOMPARE(generator().timer().interval(), 4);
    QCOMPARE(generator().rateText(), QStringLiteral("250"));
}

QTEST_MAIN(PulseGeneratorTest)
#include "pulse_generator_test.moc"
