#pragma once

#include <QWidget>
#include <optional>
#include <utility>

namespace quellar::window::widgets {

// A vertical segmented LED bar meter on a black background, scale 0..100 from bottom to top.
// Segments light from the bottom up: green up to 50, yellow up to 75, red above; unlit segments
// show a dim version of their colour. A segment lights once the level reaches its middle. Two
// optional marks are drawn as ticks on both sides of the bar.
class LedBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSegmentCount = 24;
    static constexpr int kScaleTop = 100;

    explicit LedBar(QWidget* parent = nullptr);

    int level() const { return m_level; }
    // Clamped into 0..100.
    void setLevel(int level);

    // Places both marks, each clamped into 0..100, in either order.
    void setMarks(int first, int second);
    std::optional<std::pair<int, int>> marks() const { return m_marks; }

    // Back to the look of a new bar: level 0 and no marks, so a stopped meter shows nothing at all.
    void clear();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_level = 0;
    std::optional<std::pair<int, int>> m_marks;
};

}  // namespace quellar::window::widgets
