#include "window/board_link/vcd_recording.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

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

VcdRecording::VcdRecording(trace::RecordingPort& recorder, int file,
                           std::function<trace::VcdLayout()> layout)
    : m_recorder(recorder), m_file(file), m_stream(m_text, std::move(layout), kLookahead) {
    m_recorder.setSink([this](const port::PortWrite& write) {
        m_stream.add(write);
        m_anyWrite = true;
    });
    connect(&m_filing, &QTimer::timeout, this, &VcdRecording::file);
    m_filing.start(kFilingIntervalMs);
}

void VcdRecording::file() {
    m_recorder.flushSink();
    // Once there are writes, the header goes out with the first levels among them; afterwards
    // every change goes out as it comes.
    if (m_anyWrite) {
        m_stream.finish();
    }
    writeOut();
}

void VcdRecording::writeOut() {
    const std::string text = m_text.str();
    m_text.str({});
    if (m_writeError != 0) {
        return;
    }
    std::string_view left = text;
    while (!left.empty()) {
        const ssize_t written = ::write(m_file, left.data(), left.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            m_writeError = written < 0 ? errno : EIO;
            return;
        }
        left.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool VcdRecording::finish() {
    m_filing.stop();
    m_recorder.flushSink();
    m_stream.finish();
    writeOut();
    return m_recorder.sinkLost() == 0 && m_writeError == 0;
}

}  // namespace quellar::window::board_link
