#include "window/board_link/vcd_recording.h"

#include <utility>

#include "core/trace/recording_port.h"

namespace quellar::window::board_link {

namespace {

// The writes held back at the start to find the registers' first levels.
constexpr std::size_t kLookahead = 4096;
// How often the waiting writes are filed: the generator's fastest writes fill a small part of
// the room meanwhile.
constexpr int kFilingIntervalMs = 20;

}  // namespace

VcdRecording::VcdRecording(trace::RecordingPort& recorder, std::ostream& out,
                           std::function<trace::VcdLayout()> layout)
    : m_recorder(recorder), m_out(out), m_stream(out, std::move(layout), kLookahead) {
    m_recorder.setSink([this](const port::PortWrite& write) { m_stream.add(write); });
    connect(&m_filing, &QTimer::timeout, this, [this] { m_recorder.flushSink(); });
    m_filing.start(kFilingIntervalMs);
}

bool VcdRecording::finish() {
    m_filing.stop();
    m_recorder.flushSink();
    m_stream.finish();
    return m_recorder.sinkLost() == 0 && static_cast<bool>(m_out);
}

}  // namespace quellar::window::board_link
