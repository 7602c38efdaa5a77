#include "window/widgets/led_bar.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "window/widgets/accessible_widgets.h"

namespace quellar::window::widgets {

namespace {

// 375 x 1815 twips at 96 dpi.
constexpr QSize kNaturalSize{25, 121};
// Room on each side of the segments for the mark ticks.
constexpr int kSideMargin = 5;
constexpr int kTickLength = 4;
constexpr int kTopMargin = 1;
constexpr int kSegmentGap = 1;

constexpr int kGreenZoneTop = 50;
constexpr int kYellowZoneTop = 75;

const QColor kBackground{0, 0, 0};
const QColor kTick{200, 200, 200};

struct ZoneColours {
    QColor lit;
    QColor dim;
};

const ZoneColours kGreen{{0, 255, 0}, {0, 64, 0}};
const ZoneColours kYellow{{255, 255, 0}, {64, 64, 0}};
const ZoneColours kRed{{255, 0, 0}, {64, 0, 0}};

// Segment k (0 at the bottom) lights when the level reaches its middle, (k + 0.5) * 100 / count.
int litSegmentCount(int level) {
    return (level * LedBar::kSegmentCount + LedBar::kScaleTop / 2) / LedBar::kScaleTop;
}

const ZoneColours& zoneOf(int segment) {
    // The middle of the segment on the scale, doubled to stay in whole numbers.
    const int doubleMiddle = (2 * segment + 1) * LedBar::kScaleTop / LedBar::kSegmentCount;
    if (doubleMiddle <= 2 * kGreenZoneTop) {
        return kGreen;
    }
    if (doubleMiddle <= 2 * kYellowZoneTop) {
        return kYellow;
    }
    return kRed;
}

void reportLevel(LedBar* bar) {
    QAccessibleValueChangeEvent event(bar, bar->level());
    QAccessible::updateAccessibility(&event);
}

}  // namespace

LedBar::LedBar(QWidget* parent) : QWidget(parent) {
    installAccessibleWidgets();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LedBar::setLevel(int level) {
    const int clamped = std::clamp(level, 0, kScaleTop);
    if (clamped == m_level) {
        return;
    }
    m_level = clamped;
    update();
    reportLevel(this);
}

void LedBar::setMarks(int first, int second) {
    m_marks = std::pair{std::clamp(first, 0, kScaleTop), std::clamp(second, 0, kScaleTop)};
    update();
}

void LedBar::clear() {
    m_marks.reset();
    update();
    setLevel(0);
}

QSize LedBar::sizeHint() const {
    return kNaturalSize;
}

void LedBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);

    // The scale runs from the bottom edge (0) to kTopMargin rows below the top (100). The row of
    // a scale point is the gap row above the segment ending there, and the row of a mark's tick.
    const int scaleHeight = std::max(height() - kTopMargin, 0);
    const auto rowOf = [&](double scalePoint) {
        return height() - static_cast<int>(std::lround(scalePoint * scaleHeight / kScaleTop));
    };
    const double pitch = static_cast<double>(kScaleTop) / kSegmentCount;
    const int segmentWidth = std::max(width() - 2 * kSideMargin, 0);
    const int lit = litSegmentCount(m_level);

    for (int segment = 0; segment < kSegmentCount; ++segment) {
        const int top = rowOf((segment + 1) * pitch) + kSegmentGap;
        const int bottom = rowOf(segment * pitch);
        const ZoneColours& zone = zoneOf(segment);
        painter.fillRect(QRect(kSideMargin, top, segmentWidth, bottom - top),
                         segment < lit ? zone.lit : zone.dim);
    }

    if (m_marks) {
        for (const int mark : {m_marks->first, m_marks->second}) {
            const int row = std::min(rowOf(mark), height() - 1);
            painter.fillRect(QRect(0, row, kTickLength, 1), kTick);
            painter.fillRect(QRect(width() - kTickLength, row, kTickLength, 1), kTick);
        }
    }
}

}  // namespace quellar::window::widgets
