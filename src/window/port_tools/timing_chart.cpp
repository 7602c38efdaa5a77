/*
 * Paints measured latenesses as a histogram in the upper half and as a strip over the measuring
 * time in the lower half, both on logarithmic scales. setSamples stores the samples, sorts them
 * into buckets and asks for a repaint; painting only reads that state. Link and generator samples
 * share one vector, the link's first, and a count marks where the generator's begin.
 */
#include "window/port_tools/timing_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/timing_check/verdict_text.h"
#include "window/form/texts.h"

namespace quellar::window::port_tools {

namespace {

using std::chrono::nanoseconds;

// In the strip this colour means the link; in the histogram it marks harmless buckets, whichever
// source the samples came from.
const QColor kLinkColour(0, 90, 200);
const QColor kGeneratorColour(0, 140, 60);
const QColor kLateColour(200, 60, 0);
constexpr int kMargin = 6;
// The strip chart's scale: 1 µs to 10 ms, a decade a gridline.
constexpr double kLowestMicroseconds = 1.0;
// Four decades need five gridlines, so drawStrip's label array must grow or shrink with this
// value.
constexpr double kDecades = 4.0;

double microseconds(nanoseconds time) {
    return std::chrono::duration<double, std::micro>(time).count();
}

// Where a lateness stands on the strip chart's scale, 0 at the bottom and 1 at the top.
double heightOf(nanoseconds lateness) {
    // Raised to 1 µs first, since a tick that was on time or early has no usable logarithm. For
    // example, 100 µs gives log10(100) / 4 = 0.5, while 20 ms gives about 1.08 and is held at 1.
    const double shown = std::max(microseconds(lateness), kLowestMicroseconds);
    return std::clamp(std::log10(shown / kLowestMicroseconds) / kDecades, 0.0, 1.0);
}

}  // namespace

TimingChart::TimingChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IdozitesAbra"));
    setAccessibleName(form::Texts::tr("Időzítés ábrája: a késések hisztogramja és idősora"));
    setMinimumHeight(200);
    setSamples({}, 0);
}

void TimingChart::setSamples(std::vector<timing_check::LatenessSample> samples,
                             std::size_t linkSamples) {
    m_samples = std::move(samples);
    // Limited to the samples there are, and read from the member because the parameter has been
    // moved from.
    m_linkSamples = std::min(linkSamples, m_samples.size());
    m_buckets = timing_check::latenessHistogram(m_samples);
    update();
}

void TimingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    // Returning here also protects drawStrip, which takes the last sample and so needs at least
    // one.
    if (m_samples.empty()) {
        painter.drawText(rect(), Qt::AlignCenter,
                         form::Texts::tr("Még nem volt mérés: „Időzítés mérése”."));
        return;
    }
    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int half = inner.height() / 2;
    drawHistogram(painter, QRect(inner.left(), inner.top(), inner.width(), half - kMargin));
    // The strip takes what is left after halving, so an odd height loses no pixel row: 201 splits
    // into 100 and 101.
    drawStrip(painter,
              QRect(inner.left(), inner.top() + half, inner.width(), inner.height() - half));
}

void TimingChart::drawHistogram(QPainter& painter, const QRect& area) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    painter.drawText(area.left(), area.top() + metrics.ascent(),
                     form::Texts::tr("Ébredési késés: darabszám, logaritmikus"));
    // Leaves a text line above for the caption and one below for the bucket labels.
    const QRect bars = area.adjusted(0, line + 2, 0, -line - 2);
    std::uint64_t most = 0;
    for (const auto& bucket : m_buckets) {
        most = std::max(most, bucket.count);
    }
    const int count = static_cast<int>(m_buckets.size());
    const double width = static_cast<double>(bars.width()) / count;
    // One is added to each count before the logarithm, so that a bucket holding a single sample
    // still gets a bar. With a fullest bucket of 999, top is 3 and a count of 1 reaches log10(2) /
    // 3, about a tenth of the height.
    const double top = std::log10(static_cast<double>(most) + 1);
    for (int i = 0; i < count; ++i) {
        const auto& bucket = m_buckets[static_cast<std::size_t>(i)];
        // Both edges are computed from the index rather than by adding up rounded widths, so
        // rounding errors do not pile up to the right. The 2 pixels taken off separate
        // neighbouring bars.
        const int left = bars.left() + static_cast<int>(i * width);
        const int right = bars.left() + static_cast<int>((i + 1) * width) - 2;
        if (bucket.count > 0) {
            const double share = std::log10(static_cast<double>(bucket.count) + 1) / top;
            // The tallest bar stops one text line short of the top, which leaves room for its
            // count.
            const int height = std::max(1, static_cast<int>(share * (bars.height() - line)));
            const QRect bar(QPoint(left, bars.bottom() - height), QPoint(right, bars.bottom()));
            // Beyond half the generator's shortest interval a late tick costs a step.
            const bool harmless = bucket.to && *bucket.to <= std::chrono::microseconds(500);
            // A bucket with no upper edge counts as late, and so does one that reaches past 500
            // µs, even if its own samples lie below that.
            painter.fillRect(bar, harmless ? kLinkColour : kLateColour);
            painter.drawText(QRect(left, bar.top() - line, right - left, line),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(bucket.count));
        }
        const QString label = i == 0 ? QStringLiteral("0")
                                     : QString::fromStdString(timing_check::edgeText(bucket.from));
        painter.drawText(QRect(left, bars.bottom() + 2, right - left + 2, line),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    painter.drawLine(bars.bottomLeft(), bars.bottomRight());
}

void TimingChart::drawStrip(QPainter& painter, const QRect& area) const {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int axis = metrics.horizontalAdvance(QStringLiteral("10 ms "));
    painter.setPen(palette().text().color());
    painter.drawText(area.left(), area.top() + metrics.ascent(),
                     form::Texts::tr("Késés a mérés ideje alatt:"));
    const int legend = area.left() +
                       metrics.horizontalAdvance(form::Texts::tr("Késés a mérés ideje alatt:")) +
                       2 * kMargin;
    painter.setPen(kLinkColour);
    const QString link = form::Texts::tr("PC-Link");
    painter.drawText(legend, area.top() + metrics.ascent(), link);
    painter.setPen(kGeneratorColour);
    painter.drawText(legend + metrics.horizontalAdvance(link) + 2 * kMargin,
                     area.top() + metrics.ascent(), form::Texts::tr("impulzus generátor"));

    // Room above the top gridline for its label, below the legend.
    const QRect plot = area.adjusted(axis, 2 * line, 0, 0);
    painter.setPen(palette().mid().color());
    const char* const decades[] = {"1 µs", "10 µs", "100 µs", "1 ms", "10 ms"};
    for (int decade = 0; decade <= static_cast<int>(kDecades); ++decade) {
        // The same mapping as for the samples below, so lines and gridlines agree: decade 2, 100
        // µs, lies at half height, where heightOf gives 0.5.
        const int y = plot.bottom() - static_cast<int>(decade / kDecades * plot.height());
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.drawText(QRect(area.left(), y - line / 2, axis - 2, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(decades[decade]));
    }

    // The latest sample of each column; a column the link and the generator share shows the
    // later of the two in its owner's colour.
    const nanoseconds end = std::max(m_samples.back().at, nanoseconds(1));
    // At least one column even when the widget is narrower than the label gutter; the clamp below
    // needs an upper bound that is not negative.
    const int columns = std::max(plot.width(), 1);
    // Minus one marks a column without samples. heightOf gives 0 or more, so even a sample at the
    // bottom of the scale replaces it.
    std::vector<double> heights(static_cast<std::size_t>(columns), -1.0);
    std::vector<bool> fromLink(static_cast<std::size_t>(columns), false);
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const auto& sample = m_samples[i];
        // Time maps linearly onto the columns: with 501 of them, a sample halfway to the end falls
        // in column 250. The clamp keeps a sample later than the vector's last one in the last
        // column.
        const auto column = static_cast<std::size_t>(
            std::clamp<double>(static_cast<double>(sample.at.count()) /
                                   static_cast<double>(end.count()) * (columns - 1),
                               0.0, columns - 1));
        const double height = heightOf(sample.lateness);
        // On equal heights the earlier entry stays, which between link and generator is the
        // link's.
        if (height > heights[column]) {
            heights[column] = height;
            fromLink[column] = i < m_linkSamples;
        }
    }
    for (int x = 0; x < columns; ++x) {
        const double height = heights[static_cast<std::size_t>(x)];
        // Left blank, so that a stretch without samples does not look like one without lateness.
        if (height < 0) {
            continue;
        }
        painter.setPen(fromLink[static_cast<std::size_t>(x)] ? kLinkColour : kGeneratorColour);
        const int y = plot.bottom() - static_cast<int>(height * plot.height());
        painter.drawLine(plot.left() + x, plot.bottom(), plot.left() + x, y);
    }
}

}  // namespace quellar::window::port_tools
