#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <functional>
#include <sstream>

#include "core/files/writer_thread.h"
#include "core/trace/vcd.h"

namespace quellar::session {
class BoardSession;
}  // namespace quellar::session

namespace quellar::trace {
class RecordingPort;
}  // namespace quellar::trace

namespace quellar::window::board_link {

// The window's --vcd: every write that reaches the port goes to a Value Change Dump as the run
// goes. The writes wait in the recorder's room (see RecordingPort::setSink) and are made into
// text here, on the window thread, every 20 ms, so that a timing thread never touches the file;
// the room is emptied with the port held, as the session's worker empties it too before a
// transfer, and a filing that finds the port held waits for the next.
// The text goes to a writer thread of its own at once, which writes it with write(2) and no
// buffer of the library in between, so that a killed window's trace lacks at most the last
// 20 ms; a file that stalls (a hung network home, a pipe whose reader stopped) holds up that
// thread only, never the window. When the room runs short the window makes it: before a
// transfer it takes what waits and grows the room to hold the whole transfer; a generator tick
// that finds no room is skipped. The file, not the board, pays for a file that cannot keep up:
// once more text waits for it than kWaitingBytes the recording stops, and the file keeps the
// trace up to there, with no gap, and is told as not written.
class VcdRecording : public QObject {
    Q_OBJECT
  public:
    // `recorder` is the one `session` drives; `file` is a descriptor open for writing, which
    // stays the caller's.
    VcdRecording(trace::RecordingPort& recorder, session::BoardSession& session, int file,
                 std::function<trace::VcdLayout()> layout);

    // Files what still waits and waits for the file to take it, while it takes some within
    // kPatience; false when a write was lost, the recording stopped, or the file could not be
    // written in time.
    bool finish();

    // The generator's fastest ticks come to a few kilobytes of text a second: over an hour of
    // them, and a bound to the memory that a file taking nothing costs.
    static constexpr std::size_t kWaitingBytes = 32 * 1024 * 1024;
    // A file that takes nothing for this long at the end is taken for stalled: the window ends
    // without waiting for the rest.
    static constexpr std::chrono::milliseconds kPatience{3000};

  private:
    void file();
    void handOver();
    // Takes what waits in the recorder's room into the text; false when the port was held.
    bool drain();

    trace::RecordingPort& m_recorder;
    session::BoardSession& m_session;
    files::WriterThread m_writer;
    std::ostringstream m_text;
    trace::VcdStream m_stream;
    QTimer m_filing;
    bool m_anyWrite = false;
    bool m_stopped = false;  // the writer takes no more text: refused, or a write failed
};

}  // namespace quellar::window::board_link
