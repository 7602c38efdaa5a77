#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <ostream>

#include "core/trace/vcd.h"

namespace quellar::trace {
class RecordingPort;
}  // namespace quellar::trace

namespace quellar::window::board_link {

// The window's --vcd: every write that reaches the port goes to a Value Change Dump as the run
// goes. The writes wait in the recorder's room (see RecordingPort::setSink) and are filed here,
// on the window thread, every few milliseconds, so that a timing thread never touches the file.
// When the room runs short the window makes it: before a transfer it files what waits and grows
// the room to hold the whole transfer; a generator tick that finds no room is skipped.
class VcdRecording : public QObject {
    Q_OBJECT
  public:
    VcdRecording(trace::RecordingPort& recorder, std::ostream& out,
                 std::function<trace::VcdLayout()> layout);

    // Files what still waits; false when a write was lost or the file could not be written.
    bool finish();

  private:
    trace::RecordingPort& m_recorder;
    std::ostream& m_out;
    trace::VcdStream m_stream;
    QTimer m_filing;
};

}  // namespace quellar::window::board_link
