#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/port/port.h"
#include "core/port/port_write.h"
#include "core/timing/clock.h"
#include "core/trace/trace_mark.h"
#include "core/trace/write_queue.h"

namespace quellar::trace {

// Any port, with a trace of the writes that reach it while recording is on: address, value and
// the time at which the write had returned, and beside them the marks its users set. Reads pass
// through unrecorded. It also keeps the last value written to each register, recording or not,
// for a monitor that opens later. With recording off and no sink a write costs that and two
// tests, so the decorator can stay in place for the whole run.
class RecordingPort final : public port::Port {
  public:
    RecordingPort(std::unique_ptr<port::Port> inner, timing::Clock& clock);

    std::uint8_t read(std::uint32_t address) override { return m_inner->read(address); }
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<port::PortFailure> takeFailure() override { return m_inner->takeFailure(); }
    bool answersAt(std::uint32_t address) const override { return m_inner->answersAt(address); }

    void setRecording(bool on) { m_recording = on; }
    // Gets every write, whether recording is on or not: for a trace written to a file as the run
    // goes (--vcd), so that it takes no memory however long the run is. The writes wait in room
    // for `room` of them until flushSink() hands them to `sink` on the thread that owns the file,
    // so that a timing thread never touches it. A write that finds no room is counted as lost.
    void setSink(std::function<void(const port::PortWrite&)> sink, std::size_t room = kSinkRoom);
    // How many more writes the sink has room for; no limit without a sink.
    std::size_t sinkRoom() const;
    void flushSink();
    // Room for `writes` more, flushing and growing if short: only while no other thread writes.
    void reserveSink(std::size_t writes);
    std::uint64_t sinkLost() const { return m_sinkLost; }
    // A PC-Link message begins (true) or has ended (false), stamped now: the trace's
    // MessageStart or MessageEnd mark while recording, and a message mark handed to the sink
    // among the writes (message_marks.h), which takes a place of the sink's room. The sender
    // calls it around each send, so every way a message goes out is marked alike.
    void markMessage(bool sending);
    bool recording() const { return m_recording; }
    const std::vector<port::PortWrite>& trace() const { return m_trace; }
    // Takes a mark at the clock's time now, while recording is on; by the port's user holding
    // the port, like a write.
    void mark(TraceMark::Kind kind);
    // The marks in the order taken, since the trace was last cleared.
    const std::vector<TraceMark>& marks() const { return m_marks; }
    // Clears the writes and the marks.
    void clearTrace() {
        m_trace.clear();
        m_marks.clear();
    }
    // The value last written to `address` through this port, none before its first write. The
    // first kRememberedRegisters addresses written are remembered, a board's two and then some.
    std::optional<std::uint8_t> lastWritten(std::uint32_t address) const;
    // Room for `writes` more, so that recording them does not allocate.
    void reserveTrace(std::size_t writes) { m_trace.reserve(m_trace.size() + writes); }
    // Room for `marks` more, for the same reason.
    void reserveMarks(std::size_t marks) { m_marks.reserve(m_marks.size() + marks); }

    port::Port& inner() { return *m_inner; }

    // A second of the generator's fastest writes, many times over.
    static constexpr std::size_t kSinkRoom = 1 << 16;
    static constexpr std::size_t kRememberedRegisters = 8;

  private:
    void remember(std::uint32_t address, std::uint8_t value);

    std::unique_ptr<port::Port> m_inner;
    timing::Clock& m_clock;
    bool m_recording = false;
    std::function<void(const port::PortWrite&)> m_sink;
    std::unique_ptr<WriteQueue> m_sinkQueue;
    std::uint64_t m_sinkLost = 0;
    std::vector<port::PortWrite> m_trace;
    std::vector<TraceMark> m_marks;
    struct Remembered {
        std::uint32_t address;
        std::uint8_t value;
    };
    // A fixed table, so that a write on a timing thread never allocates.
    std::array<Remembered, kRememberedRegisters> m_last{};
    std::size_t m_lastUsed = 0;
};

// Room for `writes` more recorded writes, faulted in and locked, so that recording them on a
// timing thread neither allocates nor waits for a page.
void prepareRecording(RecordingPort& port, std::size_t writes);

}  // namespace quellar::trace
