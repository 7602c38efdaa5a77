#include "core/trace/recording_port.h"

#include <limits>
#include <utility>

#include "core/timing/memory_lock.h"
#include "core/trace/message_marks.h"

namespace quellar::trace {

RecordingPort::RecordingPort(std::unique_ptr<port::Port> inner, timing::Clock& clock)
    : m_inner(std::move(inner)), m_clock(clock) {}

void RecordingPort::write(std::uint32_t address, std::uint8_t value) {
    m_inner->write(address, value);
    remember(address, value);
    if (!m_recording && !m_sinkQueue) {
        return;
    }
    const port::PortWrite written{address, value, m_clock.now()};
    if (m_recording) {
        m_trace.push_back(written);
    }
    if (m_sinkQueue && !m_sinkQueue->put(written)) {
        ++m_sinkLost;
    }
}

void RecordingPort::remember(std::uint32_t address, std::uint8_t value) {
    for (std::size_t i = 0; i < m_lastUsed; ++i) {
        if (m_last[i].address == address) {
            m_last[i].value = value;
            return;
        }
    }
    if (m_lastUsed < m_last.size()) {
        m_last[m_lastUsed++] = {address, value};
    }
}

std::optional<std::uint8_t> RecordingPort::lastWritten(std::uint32_t address) const {
    for (std::size_t i = 0; i < m_lastUsed; ++i) {
        if (m_last[i].address == address) {
            return m_last[i].value;
        }
    }
    return std::nullopt;
}

void RecordingPort::mark(TraceMark::Kind kind) {
    if (m_recording) {
        m_marks.push_back({kind, m_clock.now()});
    }
}

void RecordingPort::markMessage(bool sending) {
    mark(sending ? TraceMark::Kind::MessageStart : TraceMark::Kind::MessageEnd);
    if (m_sinkQueue && !m_sinkQueue->put(messageMark(sending, m_clock.now()))) {
        ++m_sinkLost;
    }
}

void RecordingPort::setSink(std::function<void(const port::PortWrite&)> sink, std::size_t room) {
    m_sink = std::move(sink);
    m_sinkQueue = std::make_unique<WriteQueue>(room);
}

std::size_t RecordingPort::sinkRoom() const {
    return m_sinkQueue ? m_sinkQueue->room() : std::numeric_limits<std::size_t>::max();
}

void RecordingPort::flushSink() {
    if (m_sinkQueue) {
        m_sinkQueue->drain(m_sink);
    }
}

void RecordingPort::reserveSink(std::size_t writes) {
    if (m_sinkQueue) {
        m_sinkQueue->reserve(writes, m_sink);
    }
}

void prepareRecording(RecordingPort& port, std::size_t writes) {
    port.reserveTrace(writes);
    port.reserveMarks(kMarksPerMessage);
    const std::vector<port::PortWrite>& trace = port.trace();
    timing::lockInMemory(trace.data() + trace.size(), writes * sizeof(port::PortWrite));
}

}  // namespace quellar::trace
