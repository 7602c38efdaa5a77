#pragma once

// The timing check's pictures: the histogram of the timing threads' lateness and its strip chart.

#include <QWidget>
#include <chrono>
#include <vector>

#include "core/timing_check/lateness.h"

namespace quellar::window::port_tools {

// Two pictures drawn with QPainter. Above, the histogram of the lateness with logarithmic counts,
// so that the rare late wake-ups that matter show beside the thousands of punctual ones. Below,
// the lateness over the run on a logarithmic scale, the link's phases in one colour and the
// generator's ticks in another, each pixel column showing the latest of its samples, so that
// drawing costs what the pixels cost, not what the run holds.
class TimingChart : public QWidget {
    Q_OBJECT
  public:
    explicit TimingChart(QWidget* parent = nullptr);

    // The samples of a run, the first `linkSamples` of them the link's; empty clears the chart.
    void setSamples(std::vector<timing_check::LatenessSample> samples, std::size_t linkSamples);
    std::size_t sampleCount() const { return m_samples.size(); }

    QSize sizeHint() const override { return {600, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void drawHistogram(QPainter& painter, const QRect& area) const;
    void drawStrip(QPainter& painter, const QRect& area) const;

    std::vector<timing_check::LatenessSample> m_samples;
    std::vector<timing_check::LatenessBucket> m_buckets;
    std::size_t m_linkSamples = 0;
};

}  // namespace quellar::window::port_tools
