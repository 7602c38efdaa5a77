/*
 * Turns the writes and marks of a growing trace into the notes of a timing diagram. add() merges
 * both lists by time and gathers the writes to the data register in the open stretch m_open;
 * settle() decodes that stretch into m_settled and keeps its last write as the starting level of
 * the next. notes() decodes the open stretch on top of a copy of the settled notes, so asking for
 * them changes no state. The merge relies on time order, and each write must be passed just once.
 */
#include "core/trace/trace_notes.h"

#include <algorithm>
#include <array>

namespace quellar::trace {

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// The board's byte gap: no byte, message or step spans a longer pause.
constexpr nanoseconds kPause = 10ms;

template <typename Item>
void appendAll(std::vector<Item>& to, const std::vector<Item>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Steps of one axis closer than half the usual (median) spacing of its steps.
void closeSteps(const std::vector<StepPulse>& steps, std::vector<TraceFault>& faults) {
    for (const board::Axis axis : {board::Axis::X, board::Axis::Y, board::Axis::Z}) {
        std::vector<nanoseconds> times;
        for (const StepPulse& step : steps) {
            if (step.axis == axis) {
                times.push_back(step.time);
            }
        }
        // Two steps give a single spacing, which has nothing to be compared with.
        if (times.size() < 3) {
            continue;
        }
        std::vector<nanoseconds> spacings;
        for (std::size_t i = 1; i < times.size(); ++i) {
            spacings.push_back(times[i] - times[i - 1]);
        }
        std::vector<nanoseconds> sorted = spacings;
        // Only the middle element has to be in its place, so no full sort is needed. It works on a
        // copy, as the spacings must stay in time order for the indexes below.
        std::nth_element(sorted.begin(),
                         sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        const nanoseconds usual = sorted[sorted.size() / 2];
        for (std::size_t i = 0; i < spacings.size(); ++i) {
            // With steps at 0, 10, 14 and 24 ms the spacings are 10, 4 and 10 and the median is
            // 10; 2 * 4 < 10 marks the stretch from 10 to 14 ms. A spacing of exactly half passes.
            if (2 * spacings[i] < usual) {
                faults.push_back({TraceFault::Kind::CloseSteps, times[i], times[i + 1]});
            }
        }
    }
}

}  // namespace

TraceNoteTaker::TraceNoteTaker(std::uint32_t dataAddress, board::PinMap pins,
                               std::optional<std::uint8_t> dataStart, nanoseconds start)
    : m_dataAddress(dataAddress), m_pins(pins) {
    // The starting level is no traffic, so m_openHasTraffic stays false until a write comes.
    if (dataStart) {
        m_open.push_back({dataAddress, *dataStart, start});
    }
}

void TraceNoteTaker::add(std::span<const port::PortWrite> writes,
                         std::span<const TraceMark> marks) {
    auto mark = marks.begin();
    for (const port::PortWrite& write : writes) {
        for (; mark != marks.end() && comesBefore(*mark, write.time); ++mark) {
            take(*mark);
        }
        if (write.address == m_dataAddress) {
            take(write);
        }
    }
    for (; mark != marks.end(); ++mark) {
        take(*mark);
    }
}

void TraceNoteTaker::take(const port::PortWrite& write) {
    if (m_walkStart && !m_inMessage) {
        // A line of the walk: it only moves the levels the traffic after it starts from.
        m_open.assign(1, write);
        return;
    }
    if (!m_open.empty() &&
        (write.time - m_open.back().time > kPause || m_open.size() >= kLongStretch)) {
        settle();
    }
    m_open.push_back(write);
    m_openHasTraffic = true;
}

void TraceNoteTaker::take(const TraceMark& mark) {
    switch (mark.kind) {
        case TraceMark::Kind::WalkStart:
            // The traffic before the walk is decoded now, since the walk's own writes replace
            // m_open.
            settle();
            m_walkStart = mark.time;
            break;
        case TraceMark::Kind::WalkEnd:
            if (m_walkStart) {
                m_settled.walks.push_back({*m_walkStart, mark.time});
                m_walkStart.reset();
            }
            break;
        case TraceMark::Kind::MessageStart:
            m_inMessage = true;
            break;
        case TraceMark::Kind::MessageEnd:
            m_inMessage = false;
            break;
    }
}

void TraceNoteTaker::settle() {
    if (m_openHasTraffic) {
        decodeInto(m_open, m_settled);
    }
    if (!m_open.empty()) {
        // The last write stays as the level the next edges are read against; with the flag cleared
        // below it is not decoded again on its own.
        m_open.erase(m_open.begin(), m_open.end() - 1);
    }
    m_openHasTraffic = false;
}

void TraceNoteTaker::decodeInto(std::span<const port::PortWrite> stretch, TraceNotes& notes) const {
    DecodedTrace decoded = decodeTrace(stretch, m_dataAddress, m_pins);
    appendAll(notes.bytes, decoded.bytes);
    appendAll(notes.steps, decoded.steps);
    for (const Message& message : decoded.messages) {
        notes.messages.push_back(message);
        if (std::holds_alternative<FragmentMessage>(message.content)) {
            // The byte was cut at the stretch's end, by the pause that follows it.
            notes.faults.push_back({TraceFault::Kind::CutByte, message.time, stretch.back().time});
        }
    }
    for (const TimingViolation& violation : decoded.violations) {
        notes.faults.push_back(
            {TraceFault::Kind::ShortPhase, violation.time, violation.time + violation.length});
    }
}

TraceNotes TraceNoteTaker::notes() const {
    TraceNotes notes = m_settled;
    if (m_openHasTraffic) {
        decodeInto(m_open, notes);
    }
    if (m_walkStart) {
        notes.walks.push_back({*m_walkStart, m_open.empty() ? *m_walkStart : m_open.back().time});
    }
    // Judged anew over all steps on each call, because later steps can move the median.
    closeSteps(notes.steps, notes.faults);
    std::stable_sort(notes.faults.begin(), notes.faults.end(),
                     [](const TraceFault& a, const TraceFault& b) { return a.time < b.time; });
    return notes;
}

}  // namespace quellar::trace
