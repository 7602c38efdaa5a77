/*
 * Forwards each write before reading the clock, so a write that throws leaves no record. Trace and
 * sink share one PortWrite and therefore the same time.
 */
#include "core/link/recording_port.h"

#include <utility>

namespace quellar::link {

RecordingPort::RecordingPort(std::unique_ptr<Port> inner, Clock& clock)
    : m_inner(std::move(inner)), m_clock(clock) {}

void RecordingPort::write(std::uint32_t address, std::uint8_t value) {
    m_inner->write(address, value);
    if (!m_recording && !m_sink) {
        return;
    }
    const PortWrite written{address, value, m_clock.now()};
    if (m_recording) {
        m_trace.push_back(written);
    }
    if (m_sink) {
        m_sink(written);
    }
}

}  // namespace quellar::link
