// The port monitor's live timing diagram: one lane per board signal, zoom, pan, two cursors.
#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"
#include "core/trace/lane_summary.h"
#include "core/trace/trace_mark.h"
#include "core/trace/trace_notes.h"

namespace quellar::window::port_tools {

// The lines of the port as a logic analyser shows them, drawn as the trace grows: a lane per
// data bit and per control bit 0..3, named after the board's signals as the VCD wires are. Over
// the PC-Link lanes stand the decoded bytes and messages, on the step lanes the steps counted
// per axis in view, and in red what the board may have misread: a phase under 1 ms, a pause
// that cut a byte, two steps closer than half their interval. A wiring walk shows as a band.
//
// Each lane is drawn from its per-pixel summary (trace::LaneSummary), so a redraw costs what the
// pixels cost however long the trace is. The mouse zooms with the wheel and pans by dragging; a
// click sets cursor A and a shift-click cursor B, each snapped to the nearest edge, and the
// readout gives the time between them. The keyboard does the same: `+`/`-` zoom, the arrows
// pan, Home or F fits the whole trace, A and B set a cursor at the edge nearest the middle,
// Escape clears them, Space pauses and resumes.
class TimingDiagram : public QWidget {
    Q_OBJECT
  public:
    explicit TimingDiagram(QWidget* parent = nullptr);
    ~TimingDiagram() override;

    // Starts a new trace at `start`, with the levels that stood on the registers then.
    void begin(std::uint32_t dataAddress, board::BoardRevision revision,
               std::optional<std::uint8_t> dataStart, std::optional<std::uint8_t> controlStart,
               std::chrono::nanoseconds start);
    // The writes and marks since the last call, each in time order. While paused they wait and
    // the picture stands still; beyond kHeldWrites they are let go, and the trace must be begun
    // anew from its writes (missedWrites).
    void add(std::span<const port::PortWrite> writes, std::span<const trace::TraceMark> marks);
    bool missedWrites() const { return m_missed; }
    static constexpr std::size_t kHeldWrites = 1'000'000;

    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    // The whole trace in view, and the view following it as it grows.
    void fitAll();
    // By `factor` (above 1: closer) around `around`, the middle of the view by default.
    void zoom(double factor, std::optional<std::chrono::nanoseconds> around = std::nullopt);
    void pan(std::chrono::nanoseconds by);

    std::chrono::nanoseconds viewFrom() const { return m_from; }
    std::chrono::nanoseconds viewTo() const { return m_to; }
    std::optional<std::chrono::nanoseconds> cursorA() const { return m_cursorA; }
    std::optional<std::chrono::nanoseconds> cursorB() const { return m_cursorB; }
    // "A: … B: … Δt = …", or how to set the cursors.
    QString readout() const;
    // The time at a point of the widget, and the point's x for a time.
    std::chrono::nanoseconds timeAt(double x) const;
    double xOf(std::chrono::nanoseconds time) const;
    // The top of lane `lane` (0..11: data bits 0..7, control bits 0..3) and its height.
    int laneTop(int lane) const;
    int laneHeight() const;
    const trace::LaneSummary* lanes() const { return m_lanes.get(); }
    // The board revision whose signals name the lanes and whose lines are decoded.
    board::BoardRevision revision() const { return m_revision; }

    QSize sizeHint() const override { return {900, 330}; }

  signals:
    void pausedChanged(bool paused);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void take(std::span<const port::PortWrite> writes, std::span<const trace::TraceMark> marks);
    void setView(std::chrono::nanoseconds from, std::chrono::nanoseconds to);
    void followTrace();
    // The lane under a point of the widget, none outside the lanes.
    std::optional<int> laneAt(int y) const;
    // The edge nearest `time` on `lane` (any lane when none) within `reach` pixels, else `time`.
    std::chrono::nanoseconds snapped(std::chrono::nanoseconds time, std::optional<int> lane,
                                     double reach) const;
    void setCursor(bool b, std::chrono::nanoseconds time);
    void changed();

    void paintRuler(QPainter& painter) const;
    void paintWalks(QPainter& painter) const;
    void paintLanes(QPainter& painter) const;
    void paintFaults(QPainter& painter) const;
    void paintBytes(QPainter& painter) const;
    void paintNames(QPainter& painter) const;
    void paintCursors(QPainter& painter) const;

    board::BoardRevision m_revision = board::BoardRevision::V40;
    board::PinMap m_pins = board::pinMap(board::BoardRevision::V40);
    std::unique_ptr<trace::LaneSummary> m_lanes;
    std::unique_ptr<trace::TraceNoteTaker> m_taker;
    trace::TraceNotes m_notes;
    std::array<std::vector<std::chrono::nanoseconds>, 3> m_stepTimes;  // X, Y, Z
    std::vector<port::PortWrite> m_heldWrites;                         // while paused
    std::vector<trace::TraceMark> m_heldMarks;
    bool m_paused = false;
    bool m_missed = false;
    bool m_fit = true;
    std::chrono::nanoseconds m_from{};
    std::chrono::nanoseconds m_to{std::chrono::milliseconds(100)};
    std::optional<std::chrono::nanoseconds> m_cursorA;
    std::optional<std::chrono::nanoseconds> m_cursorB;
    std::optional<QPoint> m_pressAt;
    std::chrono::nanoseconds m_pressFrom{};
    bool m_dragged = false;
};

}  // namespace quellar::window::port_tools
