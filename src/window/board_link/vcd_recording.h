#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <sstream>

#include "core/trace/vcd.h"

namespace quellar::trace {
class RecordingPort;
}  // namespace quellar::trace

namespace quellar::window::board_link {

// The window's --vcd: every write that reaches the port goes to a Value Change Dump as the run
// goes. The writes wait in the recorder's room (see RecordingPort::setSink) and are filed here,
// on the window thread, every 20 ms, so that a timing thread never touches the file: what a
// filing makes goes to the file with write(2) at once, with no buffer of the library in between,
// so that a killed window's trace lacks at most the last 20 ms. When the room runs short the
// window makes it: before a transfer it files what waits and grows the room to hold the whole
// transfer; a generator tick that finds no room is skipped.
class VcdRecording : public QObject {
    Q_OBJECT
  public:
    // `file` is a descriptor open for writing, which stays the caller's.
    VcdRecording(trace::RecordingPort& recorder, int file,
                 std::function<trace::VcdLayout()> layout);

    // Files what still waits; false when a write was lost or the file could not be written.
    bool finish();

  private:
    void file();
    void writeOut();

    trace::RecordingPort& m_recorder;
    int m_file;
    std::ostringstream m_text;
    trace::VcdStream m_stream;
    QTimer m_filing;
    bool m_anyWrite = false;
    int m_writeError = 0;  // the errno of the first write that failed
};

}  // namespace quellar::window::board_link
