#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"
#include "core/trace/decoder.h"
#include "core/trace/trace_mark.h"

namespace quellar::trace {

// One line of the port monitor: what the board made of a stretch of the traffic, for the
// operator.
struct TrafficEntry {
    enum class Kind { Upload, Coil, Raw, Fragment, Violation, Steps, Walk };
    Kind kind;
    std::chrono::nanoseconds time;  // since the log began
    std::string summary;
    std::vector<std::string> details;  // the per-axis fields of an upload, notes

    bool operator==(const TrafficEntry&) const = default;
};

// "Feltöltés", "Tekercsparancs", ...
std::string kindText(TrafficEntry::Kind kind);
// Seconds with milliseconds: "12.345 s".
std::string timeText(std::chrono::nanoseconds time);

// The port's writes as the board sees them, decoded while they come in. Writes go to one of the
// ports of `bases` (the data registers the `LPT` list offers; the control register of each is
// base + 2); the log follows the port written last, and writes elsewhere are left out.
//
// The traffic is decoded in stretches that a pause longer than the board's byte gap closes, as
// nothing can carry over such a pause; the open stretch is decoded anew whenever the entries are
// asked for, so a transfer shows while it runs. A long jog has no such pause and is cut before
// its latest step pulse instead. Consecutive step pulses of one axis and direction make one
// entry; the oldest entries go once there are more than `maxEntries`. The writes of a wiring
// walk (between its marks, outside any PC-Link transfer in it) make one entry of their own,
// with the lines it raised (the relay where it was switched on), instead of being read as steps
// and bits.
class TrafficLog {
  public:
    TrafficLog(std::vector<std::uint32_t> bases, board::BoardRevision revision,
               std::chrono::nanoseconds start, std::size_t maxEntries = 1000);

    // For the traffic not decoded yet.
    void setRevision(board::BoardRevision revision);
    // The levels that stood on the registers of `base` before the first write, as far as known.
    void setLevels(std::uint32_t base, std::optional<std::uint8_t> data,
                   std::optional<std::uint8_t> control);

    // Takes the writes and the marks made since the last call, each in order.
    void add(std::span<const port::PortWrite> writes, std::span<const TraceMark> marks = {});

    std::vector<TrafficEntry> entries() const;
    // The entries left out to keep the log within `maxEntries`.
    std::size_t droppedEntries() const { return m_dropped; }

    // The port written last and the levels of its registers, none before a write or setLevels.
    std::optional<std::uint32_t> base() const { return m_base; }
    std::optional<std::uint8_t> data() const { return m_data; }
    std::optional<std::uint8_t> control() const { return m_control; }

  private:
    struct StepRun {
        board::Axis axis;
        bool direction;
        int count;
        std::chrono::nanoseconds last;
    };
    struct WalkRun {
        std::vector<std::string> lines;  // the signals raised, in order
        // The signals of the latest step: a line of the walk once the next step begins, its end
        // (the levels it found put back) when the end mark comes instead.
        std::vector<std::string> latest;
        bool ended;
    };
    struct Item {
        std::chrono::nanoseconds time;
        std::variant<quellar::trace::UploadMessage, trace::CoilMessage, trace::RawMessage,
                     trace::FragmentMessage, trace::TimingViolation, StepRun, WalkRun>
            content;
    };

    void take(const port::PortWrite& write);
    void take(const TraceMark& mark);
    void walkWrite(const port::PortWrite& write, bool control);
    void settleAll();
    void switchTo(std::uint32_t base);
    void addData(const port::PortWrite& write);
    // Decodes the open stretch up to (not including) `end` and keeps the write before `end` as
    // the starting levels of what follows.
    void settle(std::size_t end);
    void cutLongJog();
    std::vector<Item> decode(std::span<const port::PortWrite> stretch) const;
    static void append(std::deque<Item>& items, Item item);
    TrafficEntry describe(const Item& item) const;

    std::vector<std::uint32_t> m_bases;
    board::BoardRevision m_revision;
    std::chrono::nanoseconds m_start;
    std::size_t m_maxEntries;
    std::optional<std::uint32_t> m_base;
    std::optional<std::uint8_t> m_data;
    std::optional<std::uint8_t> m_control;
    std::vector<quellar::port::PortWrite> m_open;  // the data writes of the open stretch
    std::deque<Item> m_settled;
    std::size_t m_dropped = 0;
    std::optional<Item> m_walk;  // a walk under way
    bool m_inMessage = false;
};

}  // namespace quellar::trace
