/*
 * Draws a trace of port writes as one lane per signal, with decoded bytes, messages, walks and
 * faults laid over it, and lets the user zoom, pan, pause and measure between two cursors. Writes
 * enter through add(), which holds them during a pause or hands them to take(); that feeds the
 * lane summary and the note taker and refreshes the copies that painting reads. The view is the
 * span from m_from to m_to, and xOf() and timeAt() convert between it and pixels for painting and
 * mouse alike. While m_fit is set the view follows the growing trace; setView() ends that,
 * fitAll() and begin() restore it. Changes to what is shown end in changed(), which renews the
 * accessible description and asks for a repaint.
 */
#include "window/port_tools/timing_diagram.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "core/trace/traffic_log.h"
#include "window/form/texts.h"

namespace quellar::window::port_tools {

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// In pixels: the names stand left of the plot, the ruler above the lanes and the readout below
// them. Painting and mouse handling both count from these values.
constexpr int kNameWidth = 118;
constexpr int kRulerHeight = 20;
constexpr int kReadoutHeight = 20;
constexpr int kLevelMargin = 4;
// A click that moves less than this is a click, not a drag.
constexpr int kDragDistance = 4;
// A cursor snaps to an edge this close.
constexpr double kSnapPixels = 8;
// From the keyboard, to the edge nearest the middle of the view wherever it is in view.
const double kKeySnap = std::numeric_limits<double>::infinity();
// setView() holds the span between these two, so a zoom can never bring it to zero.
constexpr nanoseconds kShortestView = 10us;
constexpr nanoseconds kLongestView = std::chrono::hours(24);
// The smallest room a byte's or a message's label needs to be written.
constexpr double kByteLabelRoom = 22;
constexpr double kMessageLabelRoom = 90;

const QColor kTraceColor(0, 110, 0);
const QColor kUnknownColor(150, 150, 150);
// The fourth number is the opacity: the traces under a fault's tint stay visible, and so does the
// background under a walk.
const QColor kFaultColor(220, 0, 0, 110);
const QColor kWalkColor(255, 220, 120, 90);
const QColor kCursorAColor(0, 70, 220);
const QColor kCursorBColor(190, 0, 190);

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// "2.500 s", "1.000 ms", "250.000 µs", "40 ns", "0 s": three decimals in the largest unit that
// fits.
QString durationText(nanoseconds time) {
    if (time == 0ns) {
        return QStringLiteral("0 s");
    }
    const double ns = static_cast<double>(time.count());
    // The unit is chosen by size without sign, so a negative difference reads like a positive one:
    // -1500 ns gives "-1.500 µs". It is chosen before rounding, so 999 999 999 ns gives "1000.000
    // ms".
    const double magnitude = std::abs(ns);
    if (magnitude >= 1e9) {
        return QString::number(ns / 1e9, 'f', 3) + QStringLiteral(" s");
    }
    if (magnitude >= 1e6) {
        return QString::number(ns / 1e6, 'f', 3) + QStringLiteral(" ms");
    }
    if (magnitude >= 1e3) {
        return QString::number(ns / 1e3, 'f', 3) + QStringLiteral(" µs");
    }
    return QString::number(time.count()) + QStringLiteral(" ns");
}

// A step of 1, 2 or 5 times a power of ten, at least `least`.
nanoseconds tickStep(double least) {
    // The factors lead from 1 to 2, 5 and 10 and then round again. For a least of 90 the step runs
    // 1, 2, 5, 10, 20, 50, 100 and stops there. It never falls below 1 ns, so paintRuler() can
    // divide by it.
    double step = 1;
    while (step < least) {
        for (const double factor : {2.0, 2.5, 2.0}) {
            step *= factor;
            if (step >= least) {
                break;
            }
        }
    }
    return nanoseconds(static_cast<std::int64_t>(step));
}

QString laneName(board::BoardRevision revision, int lane) {
    // The data signals take the first lanes and the control signals follow, so a control signal's
    // own number is the lane less kDataLanes.
    const std::string name =
        lane < trace::LaneSummary::kDataLanes
            ? board::dataSignalName(revision, lane)
            : board::controlSignalName(revision, lane - trace::LaneSummary::kDataLanes);
    return fromStd(name).replace(QLatin1Char('_'), QStringLiteral(" / "));
}

trace::TrafficEntry::Kind messageKind(const trace::Message& message) {
    using Kind = trace::TrafficEntry::Kind;
    // Indexed by the variant's alternative, so the order here must be that of the alternatives in
    // the message's content.
    constexpr std::array<Kind, 4> kKinds{Kind::Upload, Kind::Coil, Kind::Raw, Kind::Fragment};
    return kKinds[message.content.index()];
}

// The items of `items` (in time order by `time`) within [from, to).
template <typename Item>
std::span<const Item> within(const std::vector<Item>& items, nanoseconds from, nanoseconds to) {
    // Both ends are found by binary search, which is right only while the items are sorted by
    // time. The span points into the vector and must not outlive a change to it.
    auto before = [](const Item& item, nanoseconds time) { return item.time < time; };
    const auto first = std::lower_bound(items.begin(), items.end(), from, before);
    const auto last = std::lower_bound(first, items.end(), to, before);
    return {first, last};
}

}  // namespace

TimingDiagram::TimingDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FigyeloIdodiagram"));
    setAccessibleName(form::Texts::tr("Idődiagram"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(500, 260);
    setToolTip(
        form::Texts::tr("Görgő vagy +/-: nagyítás, húzás vagy nyilak: mozgatás, kattintás: A "
                        "kurzor, Shift+kattintás: B kurzor, Home: teljes nézet, szóköz: szünet"));
    // Creates m_lanes and m_taker, which painting and the view functions use without a null check,
    // so it has to run before the first paint.
    begin(0x378, board::BoardRevision::V40, std::nullopt, std::nullopt, 0ns);
}

TimingDiagram::~TimingDiagram() = default;

// Drops the old trace with its notes, cursors and held writes and returns to the fitted view. A
// pause stays in force, so writes for the new trace are then held from its first one on.
void TimingDiagram::begin(std::uint32_t dataAddress, board::BoardRevision revision,
                          std::optional<std::uint8_t> dataStart,
                          std::optional<std::uint8_t> controlStart, nanoseconds start) {
    m_revision = revision;
    m_pins = board::pinMap(revision);
    // A parallel port's control register stands two addresses above its data register.
    m_lanes = std::make_unique<trace::LaneSummary>(dataAddress, dataAddress + 2, dataStart,
                                                   controlStart, start);
    m_taker = std::make_unique<trace::TraceNoteTaker>(dataAddress, m_pins, dataStart, start);
    m_notes = {};
    for (auto& times : m_stepTimes) {
        times.clear();
    }
    m_heldWrites.clear();
    m_heldMarks.clear();
    m_missed = false;
    m_cursorA.reset();
    m_cursorB.reset();
    m_fit = true;
    followTrace();
    changed();
}

void TimingDiagram::add(std::span<const port::PortWrite> writes,
                        std::span<const trace::TraceMark> marks) {
    // During a pause the picture stands still and the input is kept for later. The limit counts
    // the writes, not the marks. When it would be passed, everything held is dropped, not just the
    // surplus, and m_missed makes later calls drop theirs too until begin() clears it.
    if (m_paused) {
        if (m_missed || m_heldWrites.size() + writes.size() > kHeldWrites) {
            m_missed = true;
            m_heldWrites.clear();
            m_heldMarks.clear();
            return;
        }
        m_heldWrites.insert(m_heldWrites.end(), writes.begin(), writes.end());
        m_heldMarks.insert(m_heldMarks.end(), marks.begin(), marks.end());
        return;
    }
    take(writes, marks);
}

// Runs even while m_paused is set, as the check for a pause is in add().
void TimingDiagram::take(std::span<const port::PortWrite> writes,
                         std::span<const trace::TraceMark> marks) {
    if (writes.empty() && marks.empty()) {
        return;
    }
    m_lanes->add(writes);
    m_taker->add(writes, marks);
    // The notes are replaced as a whole, so the step times below are emptied and built again from
    // them; appending would count earlier steps twice.
    m_notes = m_taker->notes();
    for (auto& times : m_stepTimes) {
        times.clear();
    }
    for (const trace::StepPulse& step : m_notes.steps) {
        // The axis serves as the index, so its values must follow the X, Y, Z order of the step
        // lanes in paintNames(), which reads these lists.
        m_stepTimes[static_cast<std::size_t>(step.axis)].push_back(step.time);
    }
    followTrace();
    changed();
}

void TimingDiagram::setPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    if (!paused && !m_missed) {
        // The held input is moved into locals, and the members are then cleared, because a
        // moved-from vector has no promised content and the next pause must start with empty ones.
        const std::vector<port::PortWrite> writes = std::move(m_heldWrites);
        const std::vector<trace::TraceMark> marks = std::move(m_heldMarks);
        m_heldWrites.clear();
        m_heldMarks.clear();
        take(writes, marks);
    }
    // Sent after the held input has been taken, so a receiver that looks at the diagram finds it
    // up to date.
    emit pausedChanged(paused);
    changed();
}

void TimingDiagram::fitAll() {
    m_fit = true;
    followTrace();
    changed();
}

void TimingDiagram::followTrace() {
    // A view chosen by the user stays where it is while the trace grows.
    if (!m_fit) {
        return;
    }
    const nanoseconds start = m_lanes->start();
    // A little room after the last write, so its edge does not stand on the border.
    const nanoseconds length = std::max<nanoseconds>(m_lanes->end() - start, 1ms);
    m_from = start;
    // Adds a fiftieth: a trace of 5 s gets a view of 5.1 s, and one shorter than 1 ms a view of
    // 1.02 ms. This path does not go through setView(), so neither its limits nor its ending of
    // the fit apply.
    m_to = start + length + length / 50;
}

void TimingDiagram::setView(nanoseconds from, nanoseconds to) {
    // When the span has to be limited, the left end stays and the right end gives way. The left
    // end itself is free, so the view may start before the trace does.
    const nanoseconds span = std::clamp(to - from, kShortestView, kLongestView);
    m_from = from;
    m_to = from + span;
    m_fit = false;
    changed();
}

void TimingDiagram::zoom(double factor, std::optional<nanoseconds> around) {
    // Keeps the time `around` at the same pixel by shrinking its distance to the left end as much
    // as the span. With a view of 0 to 100 ms, a factor of 2 and 25 ms as the centre, the new view
    // is 12.5 to 62.5 ms, and 25 ms still stands at a quarter of the width.
    const nanoseconds centre = around.value_or(m_from + (m_to - m_from) / 2);
    const double left = static_cast<double>((centre - m_from).count()) / factor;
    const double span = static_cast<double>((m_to - m_from).count()) / factor;
    const nanoseconds from = centre - nanoseconds(static_cast<std::int64_t>(left));
    setView(from, from + nanoseconds(static_cast<std::int64_t>(span)));
}

void TimingDiagram::pan(nanoseconds by) {
    setView(m_from + by, m_to + by);
}

double TimingDiagram::xOf(nanoseconds time) const {
    // Not limited to the plot: a time before m_from gives an x inside the names' column or left of
    // the widget, so the callers clip for themselves. The floor of 1 avoids a plot width of zero.
    const double width = std::max(this->width() - kNameWidth, 1);
    return kNameWidth + static_cast<double>((time - m_from).count()) * width /
                            static_cast<double>(std::max<std::int64_t>((m_to - m_from).count(), 1));
}

nanoseconds TimingDiagram::timeAt(double x) const {
    const double width = std::max(this->width() - kNameWidth, 1);
    // The inverse of xOf(), cut to whole nanoseconds. An x in the names' column gives a time
    // before m_from.
    const double fraction = (x - kNameWidth) / width;
    return m_from + nanoseconds(static_cast<std::int64_t>(
                        fraction * static_cast<double>((m_to - m_from).count())));
}

int TimingDiagram::laneHeight() const {
    // Every lane gets the same whole number of pixels, so a remainder stays empty above the
    // readout. In a very low widget the floor of 8 keeps laneAt() from dividing by zero.
    return std::max((height() - kRulerHeight - kReadoutHeight) / trace::LaneSummary::kLanes, 8);
}

int TimingDiagram::laneTop(int lane) const {
    // Also called with kLanes, one past the last lane, to get the bottom edge of the lanes.
    return kRulerHeight + lane * laneHeight();
}

std::optional<int> TimingDiagram::laneAt(int y) const {
    const int lane = (y - kRulerHeight) / laneHeight();
    // The test of y is needed because integer division rounds towards zero: with lanes 18 pixels
    // high, y = 15 gives -5 / 18 = 0 and would pass for the first lane.
    if (y < kRulerHeight || lane >= trace::LaneSummary::kLanes) {
        return std::nullopt;
    }
    return lane;
}

nanoseconds TimingDiagram::snapped(nanoseconds time, std::optional<int> lane, double reach) const {
    std::optional<nanoseconds> best;
    auto consider = [&](int on) {
        const std::optional<nanoseconds> edge = m_lanes->nearestEdge(on, time);
        // On equal distance the edge found first stays, which is that of the upper lane.
        if (edge && (!best || std::chrono::abs(*edge - time) < std::chrono::abs(*best - time))) {
            best = edge;
        }
    };
    // A click on a lane considers that lane's edges only; a click on the ruler or the readout, and
    // the keyboard, consider those of all lanes.
    if (lane) {
        consider(*lane);
    } else {
        for (int on = 0; on < trace::LaneSummary::kLanes; ++on) {
            consider(on);
        }
    }
    // The reach is measured on the screen, so the time it covers shrinks with the zoom: 8 pixels
    // are 8 ms when 1000 pixels show 1 s, and 8 µs when they show 1 ms. With the infinite kKeySnap
    // the nearest edge always wins; without any edge the time comes back unchanged.
    if (best && std::abs(xOf(*best) - xOf(time)) <= reach) {
        return *best;
    }
    return time;
}

void TimingDiagram::setCursor(bool b, nanoseconds time) {
    (b ? m_cursorB : m_cursorA) = time;
    changed();
}

QString TimingDiagram::readout() const {
    if (!m_cursorA && !m_cursorB) {
        return form::Texts::tr("Kattintás: A kurzor, Shift+kattintás: B kurzor");
    }
    // The cursors hold times on the trace's own clock and are shown relative to its start. The
    // difference is B less A, so it is negative when B stands earlier.
    const nanoseconds start = m_lanes->start();
    QStringList parts;
    if (m_cursorA) {
        parts << QStringLiteral("A: ") + durationText(*m_cursorA - start);
    }
    if (m_cursorB) {
        parts << QStringLiteral("B: ") + durationText(*m_cursorB - start);
    }
    if (m_cursorA && m_cursorB) {
        parts << QStringLiteral("Δt = ") + durationText(*m_cursorB - *m_cursorA);
    }
    return parts.join(QStringLiteral("   "));
}

void TimingDiagram::changed() {
    QString description = readout();
    if (m_paused) {
        description += QStringLiteral(". ") + form::Texts::tr("Szünet");
    }
    setAccessibleDescription(description);
    // Only queues a repaint, so several changes within one pass of the event loop cost one
    // painting.
    update();
}

void TimingDiagram::keyPressEvent(QKeyEvent* event) {
    const nanoseconds span = m_to - m_from;
    const nanoseconds middle = m_from + span / 2;
    switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards the plus sign is Shift with this key, so zooming in works without
        // Shift too.
        case Qt::Key_Equal:
            zoom(2.0);
            break;
        case Qt::Key_Minus:
            zoom(0.5);
            break;
        case Qt::Key_Left:
            pan(-span / 8);
            break;
        case Qt::Key_Right:
            pan(span / 8);
            break;
        case Qt::Key_Home:
        case Qt::Key_F:
            fitAll();
            break;
        case Qt::Key_A:
            setCursor(false, snapped(middle, std::nullopt, kKeySnap));
            break;
        case Qt::Key_B:
            setCursor(true, snapped(middle, std::nullopt, kKeySnap));
            break;
        case Qt::Key_Escape:
            // With no cursor to remove, the key goes to the base class, which ignores it, so that
            // a parent such as a dialog can act on it. The return skips the accept() below, which
            // would stop that.
            if (!m_cursorA && !m_cursorB) {
                QWidget::keyPressEvent(event);
                return;
            }
            m_cursorA.reset();
            m_cursorB.reset();
            changed();
            break;
        case Qt::Key_Space:
            setPaused(!m_paused);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void TimingDiagram::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel is 120. A turn of -240 gives -2 steps and the factor 1.5^-2,
    // about 0.44, which zooms out; less than one notch gives 0 and is left to the parent.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->ignore();
        return;
    }
    zoom(std::pow(1.5, steps), timeAt(event->position().x()));
    event->accept();
}

void TimingDiagram::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressAt = event->position().toPoint();
    // A drag is reckoned from the view as it was at the press, not from the one the last mouse
    // move left.
    m_pressFrom = m_from;
    m_dragged = false;
}

void TimingDiagram::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressAt) {
        return;
    }
    const int moved = event->position().toPoint().x() - m_pressAt->x();
    // Once the distance has been passed, m_dragged keeps the drag going even when the pointer
    // comes back close to where it was pressed.
    if (!m_dragged && std::abs(moved) < kDragDistance) {
        return;
    }
    m_dragged = true;
    const nanoseconds span = m_to - m_from;
    // The width of the movement in time, with the sign turned: 100 pixels to the right, with 1000
    // pixels showing 1 s, give -100 ms, so the view goes back and the picture follows the pointer.
    // Adding it to m_pressFrom keeps rounding from piling up over many moves.
    const nanoseconds by = timeAt(kNameWidth) - timeAt(kNameWidth + moved);
    setView(m_pressFrom + by, m_pressFrom + by + span);
}

void TimingDiagram::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressAt || event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = *m_pressAt;
    m_pressAt.reset();
    // Neither the end of a drag nor a click on the names places a cursor.
    if (m_dragged || at.x() < kNameWidth) {
        return;
    }
    const bool b = (event->modifiers() & Qt::ShiftModifier) != 0;
    // Uses the point of the press, not of the release, which may lie a few pixels off without
    // counting as a drag.
    setCursor(b, snapped(timeAt(at.x()), laneAt(at.y()), kSnapPixels));
}

void TimingDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // The order is that of the layers: walks lie under the traces, faults tint them, labels are
    // written on top, the names then cover their column, and the cursors come last so that nothing
    // in the plot hides them.
    paintWalks(painter);
    paintRuler(painter);
    paintLanes(painter);
    paintFaults(painter);
    paintBytes(painter);
    paintNames(painter);
    paintCursors(painter);
    painter.setPen(palette().text().color());
    QString bottom = readout();
    if (m_paused) {
        bottom = form::Texts::tr("Szünet") + QStringLiteral("   ") + bottom;
    }
    painter.drawText(
        QRect(kNameWidth, height() - kReadoutHeight, width() - kNameWidth, kReadoutHeight),
        Qt::AlignVCenter | Qt::AlignLeft, bottom);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        // One pixel less in each direction, because a rectangle drawn with a pen reaches one pixel
        // past its right and bottom edges.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TimingDiagram::paintRuler(QPainter& painter) const {
    const double plotWidth = std::max(width() - kNameWidth, 1);
    const double nsPerPixel = static_cast<double>((m_to - m_from).count()) / plotWidth;
    // At least 90 pixels between ticks, to leave room for their text. With 1 s on 1000 pixels that
    // is 90 ms, which tickStep() raises to 100 ms.
    const nanoseconds step = tickStep(nsPerPixel * 90);
    const nanoseconds start = m_lanes->start();
    // Ticks stand at whole steps counted from the trace's start.
    const std::int64_t first = (m_from - start).count() / step.count();
    painter.setPen(palette().mid().color());
    const int bottom = laneTop(trace::LaneSummary::kLanes);
    // The division rounds towards zero, so the first tick may lie before the view: from 250 ms
    // with steps of 100 ms it is the one at 200 ms, which the test against kNameWidth skips.
    for (std::int64_t k = first;; ++k) {
        const nanoseconds time = start + step * k;
        if (time >= m_to) {
            break;
        }
        const double x = xOf(time);
        if (x < kNameWidth) {
            continue;
        }
        painter.setPen(palette().mid().color());
        painter.drawLine(QPointF(x, kRulerHeight - 4), QPointF(x, bottom));
        painter.setPen(palette().text().color());
        painter.drawText(QPointF(x + 3, kRulerHeight - 6), durationText(time - start));
    }
}

void TimingDiagram::paintWalks(QPainter& painter) const {
    const int top = laneTop(0);
    const int bottom = laneTop(trace::LaneSummary::kLanes);
    for (const trace::TimeSpan& walk : m_notes.walks) {
        if (walk.end < m_from || walk.begin > m_to) {
            continue;
        }
        // A walk that began before the view is cut at the plot's edge, which also keeps its label
        // in sight. A very short one is widened to 2 pixels so that it can be seen.
        const double left = std::max<double>(xOf(walk.begin), kNameWidth);
        const double right = std::min<double>(std::max(xOf(walk.end), left + 2), width());
        const QRectF band(left, top, right - left, bottom - top);
        painter.fillRect(band, kWalkColor);
        painter.setPen(palette().text().color());
        painter.drawText(band.adjusted(3, 1, 0, 0), Qt::AlignTop | Qt::AlignLeft,
                         fromStd(trace::kindText(trace::TrafficEntry::Kind::Walk)));
    }
}

void TimingDiagram::paintLanes(QPainter& painter) const {
    const int columns = std::max(width() - kNameWidth, 1);
    std::vector<trace::LaneColumn> summary(static_cast<std::size_t>(columns));
    // The shapes of all lanes are gathered first and drawn in three calls, one for each pen and
    // brush.
    QList<QLineF> known;
    QList<QLineF> unknown;
    QList<QRectF> busy;
    for (int lane = 0; lane < trace::LaneSummary::kLanes; ++lane) {
        m_lanes->summarize(lane, m_from, m_to, summary);
        const double high = laneTop(lane) + kLevelMargin;
        const double low = laneTop(lane) + laneHeight() - kLevelMargin;
        const double middle = (high + low) / 2;
        // Runs of one level are drawn as one line, a column with one edge as a vertical line,
        // and columns side by side with edges in each as one block: the line changes faster
        // than the pixels can show.
        int c = 0;
        while (c < columns) {
            const trace::LaneColumn& column = summary[static_cast<std::size_t>(c)];
            int end = c + 1;
            const double x0 = kNameWidth + c;
            // Without an edge in it, the column has a single level: negative is unknown, 0 low,
            // above 0 high. The run goes on only while the next column starts at that same level.
            if (column.edges == 0) {
                while (end < columns && summary[static_cast<std::size_t>(end)].edges == 0 &&
                       summary[static_cast<std::size_t>(end)].first == column.last) {
                    ++end;
                }
                const double x1 = kNameWidth + end;
                if (column.last < 0) {
                    unknown.append(QLineF(x0, middle, x1, middle));
                } else {
                    const double y = column.last > 0 ? high : low;
                    known.append(QLineF(x0, y, x1, y));
                }
            } else {
                while (end < columns && summary[static_cast<std::size_t>(end)].edges > 0) {
                    ++end;
                }
                // Only a lone column with exactly one edge becomes a line, placed at the pixel's
                // middle. Two edges in one column make a block 1 pixel wide, and two neighbouring
                // columns with one edge each a block 2 pixels wide.
                if (end == c + 1 && column.edges == 1) {
                    known.append(QLineF(x0 + 0.5, high, x0 + 0.5, low));
                } else {
                    busy.append(QRectF(x0, high, end - c, low - high));
                }
            }
            // The end is at least c + 1 in both branches, so the loop always moves on.
            c = end;
        }
    }
    painter.setPen(QPen(kTraceColor, 1));
    painter.drawLines(known);
    // An outline would make each block wider than the columns it stands for.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTraceColor);
    painter.drawRects(busy);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kUnknownColor, 1, Qt::DashLine));
    painter.drawLines(unknown);
}

void TimingDiagram::paintFaults(QPainter& painter) const {
    const auto& faults = m_notes.faults;
    if (faults.empty()) {
        return;
    }
    const std::array<int, 2> linkLanes{m_pins.LinkData, m_pins.LinkClock};
    const std::array<int, 3> stepLanes{m_pins.XStep, m_pins.YStep, m_pins.ZStep};
    // Tints the lanes a fault concerns, the three step lanes for steps too close and the two link
    // lanes for the other kinds, and returns the right edge, from which the loop below goes on.
    auto mark = [&](const trace::TraceFault& fault) {
        const double left = std::max<double>(xOf(fault.time), kNameWidth);
        const double right = std::max(xOf(fault.end), left + 2);
        auto tint = [&](int lane) {
            painter.fillRect(QRectF(left, laneTop(lane), right - left, laneHeight()), kFaultColor);
        };
        if (fault.kind == trace::TraceFault::Kind::CloseSteps) {
            std::for_each(stepLanes.begin(), stepLanes.end(), tint);
        } else {
            std::for_each(linkLanes.begin(), linkLanes.end(), tint);
        }
        return right;
    };
    // One search per pixel column at most: a crowd of faults costs no more than the pixels.
    auto before = [](const trace::TraceFault& fault, nanoseconds time) {
        return fault.time < time;
    };
    auto next = std::lower_bound(faults.begin(), faults.end(), m_from, before);
    // The search finds faults that begin within the view; the one just before may have begun
    // earlier and still reach into it.
    if (next != faults.begin() && std::prev(next)->end > m_from) {
        mark(*std::prev(next));
    }
    double x = kNameWidth;
    while (next != faults.end() && next->time < m_to) {
        x = std::max(mark(*next), x + 1);
        // Jumps to the first fault that begins at or after x, passing over those that begin under
        // the tint just drawn. Starting at next + 1 guarantees progress even when timeAt() rounds
        // down to the same fault.
        next = std::lower_bound(next + 1, faults.end(), timeAt(x), before);
    }
}

void TimingDiagram::paintBytes(QPainter& painter) const {
    const double plotWidth = std::max(width() - kNameWidth, 1);
    painter.setPen(palette().text().color());
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    // A label is written where it has room after the one before; so many that few could be
    // are not looked at one by one.
    auto label = [&](int lane, nanoseconds time, const QString& text, double& free) {
        const double x = xOf(time) + 2;
        // `free` is the first x not yet taken by a label in this lane; a label that would begin
        // before it is left out, and each one written moves it on.
        if (x < free) {
            return;
        }
        painter.drawText(QPointF(x, laneTop(lane) + laneHeight() / 2.0 + 4), text);
        free = x + metrics.horizontalAdvance(text) + 4;
    };
    const auto bytes = within(m_notes.bytes, m_from, m_to);
    // Allows up to four times as many bytes as have room side by side: on 1000 pixels 4000 / 22,
    // so 181 are gone through and with 182 none is labelled. The messages below follow the same
    // rule with 90 pixels, which allows 44.
    if (!bytes.empty() && static_cast<double>(bytes.size()) * kByteLabelRoom <= plotWidth * 4) {
        double free = kNameWidth;
        for (const trace::LinkByte& byte : bytes) {
            label(m_pins.LinkData, byte.time,
                  QStringLiteral("%1").arg(byte.value, 2, 16, QLatin1Char('0')).toUpper(), free);
        }
    }
    const auto messages = within(m_notes.messages, m_from, m_to);
    if (!messages.empty() &&
        static_cast<double>(messages.size()) * kMessageLabelRoom <= plotWidth * 4) {
        double free = kNameWidth;
        for (const trace::Message& message : messages) {
            label(m_pins.LinkClock, message.time, fromStd(trace::kindText(messageKind(message))),
                  free);
        }
    }
    // The names are painted next with the same painter and take their font and its metrics from
    // it.
    painter.setFont(font());
}

void TimingDiagram::paintNames(QPainter& painter) const {
    painter.fillRect(QRect(0, 0, kNameWidth, height()), palette().window());
    const std::array<int, 3> stepLanes{m_pins.XStep, m_pins.YStep, m_pins.ZStep};
    for (int lane = 0; lane < trace::LaneSummary::kLanes; ++lane) {
        const QRect box(4, laneTop(lane), kNameWidth - 8, laneHeight());
        QString name = laneName(m_revision, lane);
        const auto step = std::find(stepLanes.begin(), stepLanes.end(), lane);
        // The position in stepLanes doubles as the index into m_stepTimes. The two searches count
        // the steps from m_from up to but not including m_to without walking through them, which
        // needs each axis's times in ascending order.
        if (step != stepLanes.end()) {
            // The steps of the axis in view.
            const auto& times = m_stepTimes[static_cast<std::size_t>(step - stepLanes.begin())];
            const auto first = std::lower_bound(times.begin(), times.end(), m_from);
            const auto last = std::lower_bound(first, times.end(), m_to);
            name += QStringLiteral("  ") + form::Texts::tr("%1 lépés").arg(last - first);
        }
        painter.setPen(palette().text().color());
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, box.width()));
        painter.setPen(palette().midlight().color());
        painter.drawLine(0, laneTop(lane + 1), width(), laneTop(lane + 1));
    }
}

void TimingDiagram::paintCursors(QPainter& painter) const {
    const int bottom = laneTop(trace::LaneSummary::kLanes);
    auto line = [&](const std::optional<nanoseconds>& cursor, const QColor& color,
                    const QString& name) {
        // A cursor outside the view is not drawn but keeps its place, and readout() still gives
        // its time.
        if (!cursor || *cursor < m_from || *cursor > m_to) {
            return;
        }
        const double x = xOf(*cursor);
        painter.setPen(QPen(color, 1));
        painter.drawLine(QPointF(x, kRulerHeight), QPointF(x, bottom));
        painter.drawText(QPointF(x + 3, kRulerHeight + 12), name);
    };
    line(m_cursorA, kCursorAColor, QStringLiteral("A"));
    line(m_cursorB, kCursorBColor, QStringLiteral("B"));
}

}  // namespace quellar::window::port_tools
