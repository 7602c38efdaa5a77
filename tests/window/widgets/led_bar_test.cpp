/*
 * Checks an LED bar through its stored level and marks, its rendered pixels and its accessibility
 * interface. The pixel tests size the bar to its hint, set its state, grab it to an image and
 * sample that image: the middle column gives segment colours, a column near the left edge gives
 * the mark ticks. Each test builds its own bar, so no state passes between them.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>

#include "window/widgets/led_bar.h"

using quellar::window::widgets::LedBar;

namespace {

using Marks = std::optional<std::pair<int, int>>;

const QColor kLitGreen{0, 255, 0};
const QColor kLitYellow{255, 255, 0};
const QColor kLitRed{255, 0, 0};

QImage render(LedBar& bar) {
    return bar.grab().toImage();
}

// Colour in the middle column of the bar at the given height on its scale (0 bottom, 100 top),
// skipping the black gap rows between segments.
QColor segmentColourAt(const QImage& image, int scalePoint) {
    const int x = image.width() / 2;
    // Image rows count downwards, hence the subtraction: in an image 101 rows high, point 30 lands
    // on row 70.
    const int y = image.height() - 1 - scalePoint * (image.height() - 1) / LedBar::kScaleTop;
    // The nearest rows come first, and the clamp keeps the search inside the image at points 0 and
    // 100.
    for (const int offset : {0, 1, -1, 2, -2}) {
        const QColor colour = image.pixelColor(x, std::clamp(y + offset, 0, image.height() - 1));
        if (colour != Qt::black) {
            return colour;
        }
    }
    // Five black rows give black, which isDim rejects, so a sample that finds no segment fails
    // instead of passing as unlit.
    return Qt::black;
}

// Rows of the left edge, beside the segments, that are not background.
QList<int> tickRows(const QImage& image) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(1, y) != Qt::black) {
            rows << y;
        }
    }
    return rows;
}

bool isDim(const QColor& colour) {
    // The brightest channel decides, so one limit serves green, yellow and red alike; a lit
    // segment has a channel at 255 and is not dim.
    return colour != Qt::black && std::max({colour.red(), colour.green(), colour.blue()}) < 128;
}

}  // namespace

class LedBarTest : public QObject {
    Q_OBJECT

  private slots:
    void levelIsClamped_data();
    void levelIsClamped();
    void marksAreClamped();
    void clearRemovesLevelAndMarks();
    void zeroLevelKeepsMarks();
    void litSegmentsFollowLevel();
    void zonesColourTheFullBar_data();
    void zonesColourTheFullBar();
    void marksDrawTicks();
    void accessibleLevel();
};

void LedBarTest::levelIsClamped_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");

    QTest::newRow("below") << -5 << 0;
    QTest::newRow("bottom") << 0 << 0;
    QTest::newRow("inside") << 42 << 42;
    QTest::newRow("top") << 100 << 100;
    QTest::newRow("above") << 250 << 100;
}

void LedBarTest::levelIsClamped() {
    QFETCH(int, requested);
    QFETCH(int, expected);
    LedBar bar;
    bar.setLevel(requested);
    QCOMPARE(bar.level(), expected);
}

void LedBarTest::marksAreClamped() {
    LedBar bar;
    QCOMPARE(bar.marks(), Marks{});
    bar.setMarks(75, 50);
    QCOMPARE(bar.marks(), (Marks{{75, 50}}));
    // Each mark is clamped by itself and the pair keeps its order: -3 becomes 0 and 140 becomes
    // 100, though the first is then the smaller.
    bar.setMarks(-3, 140);
    QCOMPARE(bar.marks(), (Marks{{0, 100}}));
}

void LedBarTest::clearRemovesLevelAndMarks() {
    LedBar bar;
    bar.resize(bar.sizeHint());
    const QImage fresh = render(bar);
    bar.setMarks(75, 50);
    bar.setLevel(67);
    bar.clear();
    QCOMPARE(bar.level(), 0);
    QCOMPARE(bar.marks(), Marks{});
    QCOMPARE(render(bar), fresh);
}

void LedBarTest::zeroLevelKeepsMarks() {
    LedBar bar;
    bar.setMarks(75, 50);
    bar.setLevel(33);
    // Level 0 set this way differs from clear(), which also drops the marks.
    bar.setLevel(0);
    QCOMPARE(bar.marks(), (Marks{{75, 50}}));
}

// The first load step of the power-supply test shows 8 on the bar: a lit green segment at the
// bottom, nothing lit above it.
void LedBarTest::litSegmentsFollowLevel() {
    LedBar bar;
    bar.resize(bar.sizeHint());
    bar.setLevel(8);
    QImage image = render(bar);
    QCOMPARE(segmentColourAt(image, 2), kLitGreen);
    QVERIFY(isDim(segmentColourAt(image, 30)));
    QVERIFY(isDim(segmentColourAt(image, 98)));

    bar.clear();
    image = render(bar);
    QVERIFY(isDim(segmentColourAt(image, 2)));

    bar.setLevel(100);
    image = render(bar);
    QCOMPARE(segmentColourAt(image, 98), kLitRed);
}

void LedBarTest::zonesColourTheFullBar_data() {
    QTest::addColumn<int>("scalePoint");
    QTest::addColumn<QColor>("expected");

    // The samples keep at least five points from the colour changes near 50 and 75, because
    // segmentColourAt may shift by up to two rows.
    QTest::newRow("bottom") << 2 << kLitGreen;
    QTest::newRow("below half") << 45 << kLitGreen;
    QTest::newRow("above half") << 55 << kLitYellow;
    QTest::newRow("below three quarters") << 70 << kLitYellow;
    QTest::newRow("above three quarters") << 80 << kLitRed;
    QTest::newRow("top") << 98 << kLitRed;
}

void LedBarTest::zonesColourTheFullBar() {
    QFETCH(int, scalePoint);
    QFETCH(QColor, expected);
    LedBar bar;
    bar.resize(bar.sizeHint());
    bar.setLevel(100);
    QCOMPARE(segmentColourAt(render(bar), scalePoint), expected);
}

// The marks 75 and 50 sit a quarter and a half of the height below the top.
void LedBarTest::marksDrawTicks() {
    LedBar bar;
    bar.resize(bar.sizeHint());
    QCOMPARE(tickRows(render(bar)), QList<int>{});

    bar.setMarks(75, 50);
    // Rows are listed from top to bottom, so rows[0] belongs to mark 75. With a bar 120 high the
    // ticks should lie within two rows of 30 and 60. The size check has to pass before the list is
    // indexed.
    const QList<int> rows = tickRows(render(bar));
    QCOMPARE(rows.size(), 2);
    QVERIFY(qAbs(rows[0] - bar.height() / 4) <= 2);
    QVERIFY(qAbs(rows[1] - bar.height() / 2) <= 2);
}

void LedBarTest::accessibleLevel() {
    LedBar bar;
    bar.setAccessibleName("LEDsav");
    bar.setLevel(42);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), QString("LEDsav"));
    QCOMPARE(iface->text(QAccessible::Value), QString("42"));
    QVERIFY(iface->valueInterface());
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 42);
    // Writing through accessibility must leave the level alone: the bar is an indicator, not an
    // input.
    iface->valueInterface()->setCurrentValue(7);
    QCOMPARE(bar.level(), 42);
}

QTEST_MAIN(LedBarTest)
#include "led_bar_test.moc"
