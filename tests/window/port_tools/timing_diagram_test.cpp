/*
 * Drives the timing diagram with key, mouse and wheel events and reads back its view, cursors,
 * lanes and drawn pixels. init() builds the same four-write trace before each test, so the
 * expected times and counts rest on it, and cleanup() destroys the widget afterwards. Pointer
 * positions come from the widget's own xOf, laneTop and laneHeight, which keeps the tests
 * independent of its margins.
 */
#include "window/port_tools/timing_diagram.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <chrono>
#include <vector>

using quellar::board::BoardRevision;
using quellar::port::PortWrite;
using quellar::window::port_tools::TimingDiagram;
using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

constexpr std::uint32_t kData = 0x378;

}  // namespace

// The diagram as the operator meets it: shown, with a trace whose data bit 2 (XDir on V4.x)
// goes up at 10 ms, down at 20 ms and up at 50 ms, the rest low, over 100 ms.
class TimingDiagramTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup() { m_diagram.reset(); }

    void isReachableByKeyboardWithAName();
    void plusAndMinusZoomAroundTheMiddle();
    void arrowsPanAndHomeFitsAll();
    void wheelZoomsAroundThePointer();
    void dragPansWithoutSettingACursor();
    void clicksSetCursorsSnappedToTheNearestEdge();
    void keysSetCursorsAtTheEdgeNearestTheMiddle();
    void spacePausesAndResumes();
    void tooMuchWhilePausedIsLetGoAndTold();
    void fitAllFollowsTheGrowingTrace();
    void unknownLevelsAreDrawnApart();

  private:
    // The cast cuts x down to a whole pixel, so the point may stand for a slightly earlier time
    // than the one asked for. A pixel of the fitted view is more than 0.11 ms (100 ms over at most
    // 900 pixels), so tests that need the exact time ask timeAt for it.
    QPoint pointOn(int lane, nanoseconds time) const {
        return {static_cast<int>(m_diagram->xOf(time)),
                m_diagram->laneTop(lane) + m_diagram->laneHeight() / 2};
    }
    nanoseconds span() const { return m_diagram->viewTo() - m_diagram->viewFrom(); }

    std::unique_ptr<TimingDiagram> m_diagram;
};

void TimingDiagramTest::init() {
    m_diagram = std::make_unique<TimingDiagram>();
    m_diagram->resize(900, 330);
    // Both start levels are given as 0x00, so the lanes are known from 0 ms on;
    // unknownLevelsAreDrawnApart passes nullopt instead.
    m_diagram->begin(kData, BoardRevision::V40, 0x00, 0x00, 0ms);
    // The last write repeats 0x04: it makes no edge, but it carries the trace on to 100 ms and
    // counts as the fourth write in the pause tests.
    const std::vector<PortWrite> writes{
        {kData, 0x04, 10ms}, {kData, 0x00, 20ms}, {kData, 0x04, 50ms}, {kData, 0x04, 100ms}};
    m_diagram->add(writes, {});
    m_diagram->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_diagram.get()));
    m_diagram->setFocus();
}

void TimingDiagramTest::isReachableByKeyboardWithAName() {
    QCOMPARE(m_diagram->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(m_diagram->accessibleName(), QStringLiteral("Idődiagram"));
    QVERIFY(m_diagram->hasFocus());
    QVERIFY(m_diagram->accessibleDescription().contains(QStringLiteral("A kurzor")));
}

void TimingDiagramTest::plusAndMinusZoomAroundTheMiddle() {
    const nanoseconds before = span();
    const nanoseconds middle = m_diagram->viewFrom() + before / 2;
    QTest::keyClick(m_diagram.get(), Qt::Key_Plus);
    // Plus halves the span and keeps the middle: a view of 0 to 100 ms would become 25 to 75 ms.
    // The microsecond allows for rounding.
    QVERIFY(std::chrono::abs(span() - before / 2) < 1us);
    QVERIFY(std::chrono::abs(m_diagram->viewFrom() + span() / 2 - middle) < 1us);
    QTest::keyClick(m_diagram.get(), Qt::Key_Minus);
    QVERIFY(std::chrono::abs(span() - before) < 1us);
}

void TimingDiagramTest::arrowsPanAndHomeFitsAll() {
    QTest::keyClick(m_diagram.get(), Qt::Key_Plus);
    const nanoseconds from = m_diagram->viewFrom();
    QTest::keyClick(m_diagram.get(), Qt::Key_Right);
    QVERIFY(std::chrono::abs(m_diagram->viewFrom() - (from + span() / 8)) < 1us);
    // The first Left undoes the Right and the second goes one step further, an eighth of the span,
    // hence a start before the one noted.
    QTest::keyClick(m_diagram.get(), Qt::Key_Left);
    QTest::keyClick(m_diagram.get(), Qt::Key_Left);
    QVERIFY(m_diagram->viewFrom() < from);
    QTest::keyClick(m_diagram.get(), Qt::Key_Home);
    QCOMPARE(m_diagram->viewFrom(), 0ms);
    QVERIFY(m_diagram->viewTo() >= 100ms);
    QVERIFY(m_diagram->viewTo() < 110ms);
}

void TimingDiagramTest::wheelZoomsAroundThePointer() {
    const QPoint at = pointOn(2, 20ms);
    const nanoseconds under = m_diagram->timeAt(at.x());
    const nanoseconds before = span();
    QWheelEvent wheel(at, m_diagram->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_diagram.get(), &wheel);
    QVERIFY(span() < before);
    // The time under the pointer stays under it.
    QVERIFY(std::chrono::abs(m_diagram->timeAt(at.x()) - under) < 200us);
}

void TimingDiagramTest::dragPansWithoutSettingACursor() {
    const nanoseconds from = m_diagram->viewFrom();
    const QPoint start = pointOn(0, 60ms);
    QTest::mousePress(m_diagram.get(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(m_diagram.get(), start + QPoint(100, 0));
    QTest::mouseRelease(m_diagram.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 0));
    // Dragged right: earlier times come into view.
    QVERIFY(m_diagram->viewFrom() < from);
    // A plain left click would have set cursor A; the 100 pixels of travel make this a drag.
    QVERIFY(!m_diagram->cursorA());
}

void TimingDiagramTest::clicksSetCursorsSnappedToTheNearestEdge() {
    // A few pixels off the edges at 20 ms and 50 ms.
    QTest::mouseClick(m_diagram.get(), Qt::LeftButton, Qt::NoModifier,
                      pointOn(2, 20ms) + QPoint(4, 0));
    // Four pixels are about half a millisecond here, yet the cursor takes the edge's own time, so
    // the comparison can be exact.
    QCOMPARE(m_diagram->cursorA(), std::optional<nanoseconds>(20ms));
    QTest::mouseClick(m_diagram.get(), Qt::LeftButton, Qt::ShiftModifier,
                      pointOn(2, 50ms) - QPoint(3, 0));
    QCOMPARE(m_diagram->cursorB(), std::optional<nanoseconds>(50ms));
    QCOMPARE(m_diagram->readout(), QStringLiteral("A: 20.000 ms   B: 50.000 ms   Δt = 30.000 ms"));
    QVERIFY(m_diagram->accessibleDescription().contains(QStringLiteral("Δt = 30.000 ms")));
    // Far from any edge the cursor stands where clicked.
    const QPoint far = pointOn(2, 35ms);
    QTest::mouseClick(m_diagram.get(), Qt::LeftButton, Qt::NoModifier, far);
    // 35 ms lies 15 ms from the edges on both sides, so neither pulls the cursor. The expected
    // time comes from timeAt because the click fell on a whole pixel.
    QCOMPARE(m_diagram->cursorA(), std::optional(m_diagram->timeAt(far.x())));
    QTest::keyClick(m_diagram.get(), Qt::Key_Escape);
    QVERIFY(!m_diagram->cursorA() && !m_diagram->cursorB());
}

void TimingDiagramTest::keysSetCursorsAtTheEdgeNearestTheMiddle() {
    // The middle of a view from 0 to 40 ms is 20 ms, an edge.
    QTest::keyClick(m_diagram.get(), Qt::Key_Plus);
    QTest::keyClick(m_diagram.get(), Qt::Key_Plus);
    // Taking a fitted span of 100 ms, two zooms leave 25 ms with the middle at 50 ms, and a Left
    // moves it by 3.125 ms. Ten presses bring it to 18.75 ms, where the loop ends, nearer to the
    // edge at 20 ms than to the one at 10 ms.
    while (m_diagram->viewFrom() + span() / 2 > 21ms) {
        QTest::keyClick(m_diagram.get(), Qt::Key_Left);
    }
    const nanoseconds middle = m_diagram->viewFrom() + span() / 2;
    QVERIFY(std::chrono::abs(middle - 20ms) < 3ms);
    QTest::keyClick(m_diagram.get(), Qt::Key_A);
    QCOMPARE(m_diagram->cursorA(), std::optional<nanoseconds>(20ms));
}

void TimingDiagramTest::spacePausesAndResumes() {
    QTest::keyClick(m_diagram.get(), Qt::Key_Space);
    QVERIFY(m_diagram->paused());
    const std::vector<PortWrite> later{{kData, 0x00, 150ms}};
    m_diagram->add(later, {});
    // The write is held back, not lost: the lanes count four until Space applies it, and the view,
    // still fitted, then reaches 150 ms.
    QCOMPARE(m_diagram->lanes()->writes(), std::size_t{4});
    QVERIFY(m_diagram->viewTo() < 150ms);
    QTest::keyClick(m_diagram.get(), Qt::Key_Space);
    QVERIFY(!m_diagram->paused());
    QCOMPARE(m_diagram->lanes()->writes(), std::size_t{5});
    QVERIFY(m_diagram->viewTo() >= 150ms);
}

void TimingDiagramTest::tooMuchWhilePausedIsLetGoAndTold() {
    m_diagram->setPaused(true);
    // One write more than a pause can hold, so the whole batch is let go and resuming adds none of
    // it.
    std::vector<PortWrite> many(TimingDiagram::kHeldWrites + 1, PortWrite{kData, 0x00, 200ms});
    m_diagram->add(many, {});
    QVERIFY(m_diagram->missedWrites());
    m_diagram->setPaused(false);
    // Nothing half: the lanes stand as they were, for the trace to be begun anew.
    QCOMPARE(m_diagram->lanes()->writes(), std::size_t{4});
    m_diagram->begin(kData, BoardRevision::V40, 0x00, 0x00, 0ms);
    QVERIFY(!m_diagram->missedWrites());
}

void TimingDiagramTest::fitAllFollowsTheGrowingTrace() {
    const std::vector<PortWrite> later{{kData, 0x00, 2s}};
    m_diagram->add(later, {});
    QVERIFY(m_diagram->viewTo() >= 2s);
    // Zoomed in, the view stays where the operator put it.
    QTest::keyClick(m_diagram.get(), Qt::Key_Plus);
    // Plus ended the fitting, so the write at 5 s must leave the end of the view exactly here.
    const nanoseconds to = m_diagram->viewTo();
    const std::vector<PortWrite> more{{kData, 0x04, 5s}};
    m_diagram->add(more, {});
    QCOMPARE(m_diagram->viewTo(), to);
}

// A lane whose level is unknown is drawn in grey, apart from the known lanes' green.
void TimingDiagramTest::unknownLevelsAreDrawnApart() {
    m_diagram->begin(kData, BoardRevision::V40, std::nullopt, std::nullopt, 0ms);
    const std::vector<PortWrite> writes{{kData, 0x04, 50ms}, {kData, 0x00, 100ms}};
    m_diagram->add(writes, {});
    QImage image(m_diagram->size(), QImage::Format_ARGB32);
    m_diagram->render(&image);
    // Looks for one wanted pixel in a strip 10 pixels wide over the full height of the lane, so
    // the test need not know where in the lane a level is drawn. At 25 and 75 ms the strip stays
    // clear of the change at 50 ms.
    auto colourAlong = [&](int lane, nanoseconds time, auto&& wanted) {
        const int left = static_cast<int>(m_diagram->xOf(time));
        for (int x = left; x < left + 10; ++x) {
            for (int y = m_diagram->laneTop(lane); y < m_diagram->laneTop(lane + 1); ++y) {
                if (wanted(image.pixelColor(x, y))) {
                    return true;
                }
            }
        }
        return false;
    };
    auto green = [](const QColor& c) { return c.green() > 90 && c.red() < 40 && c.blue() < 40; };
    auto grey = [](const QColor& c) {
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 100 && c.red() < 200;
    };
    QVERIFY(colourAlong(2, 25ms, grey));
    QVERIFY(!colourAlong(2, 25ms, green));
    QVERIFY(colourAlong(2, 75ms, green));
}

QTEST_MAIN(TimingDiagramTest)
#include "timing_diagram_test.moc"
