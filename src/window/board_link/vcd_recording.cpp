#include "window/board_link/vcd_recording.h"

#include <string>
#include <thread>
#include <utility>

#include "core/session/board_session.h"
#include "core/trace/recording_port.h"

namespace quellar::window::board_link {

namespace {

// The writes held back at the start to find the registers' first levels, at most: the first
// filing ends the wait, as start-up has written the first levels by then.
constexpr std::size_t kLookahead = 4096;
// How often the waiting writes are filed: the generator's fastest writes fill a small part of
// the room meanwhile.
constexpr int kFilingIntervalMs = 20;

}  // namespace

VcdRecording::VcdRecording(trace::RecordingPort& recorder, session::BoardSession& session, int file,
                           std::function<trace::VcdLayout()> layout)
    : m_recorder(recorder),
      m_session(session),
      m_writer(file, kWaitingBytes),
      m_stream(m_text, std::move(layout), kLookahead) {
    m_recorder.setSink([this](const port::PortWrite& write) {
        if (m_stopped) {
            return;
        }
        m_stream.add(write);
        m_anyWrite = true;
    });
    connect(&m_filing, &QTimer::timeout, this, &VcdRecording::file);
    m_filing.start(kFilingIntervalMs);
}

bool VcdRecording::drain() {
    const std::unique_lock<std::mutex> held = m_session.tryHoldPort();
    if (!held.owns_lock()) {
        return false;
    }
    m_recorder.flushSink();
    return true;
}

void VcdRecording::file() {
    if (!drain()) {
        return;
    }
    // Once there are writes, the header goes out with the first levels among them; afterwards
    // every change goes out as it comes.
    if (m_anyWrite && !m_stopped) {
        m_stream.finish();
    }
    handOver();
}

void VcdRecording::handOver() {
    std::string text = m_text.str();
    m_text.str({});
    if (!text.empty() && !m_stopped) {
        m_stopped = !m_writer.hand(std::move(text));
    }
}

bool VcdRecording::finish() {
    m_filing.stop();
    // The end comes once the off is out and the generator stopped: the port is let go soon.
    const auto patience = std::chrono::steady_clock::now() + kPatience;
    while (!drain()) {
        if (std::chrono::steady_clock::now() > patience) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!m_stopped) {
        m_stream.finish();
    }
    handOver();
    // The writer tells a recording that stopped as well: it took nothing after its refusal.
    const bool written = m_writer.finish(kPatience);
    return written && m_recorder.sinkLost() == 0;
}

}  // namespace quellar::window::board_link
