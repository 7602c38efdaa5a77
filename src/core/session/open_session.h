// The board's whole port stack, opened once for the window or the tool.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/board/pin_map.h"
#include "core/port/port.h"
#include "core/port/port_lock.h"
#include "core/port/port_waiters.h"
#include "core/port/stall_watch.h"
#include "core/port_survey/port_choice.h"
#include "core/session/board_session.h"
#include "core/trace/recording_port.h"

namespace quellar::session {

// What start-up opened: the back-end, as another process can open it again, at the address it
// was opened for, and the port's lock.
struct OpenedPort {
    std::unique_ptr<port::Port> backEnd;  // never null
    port_survey::PortChoice opened;
    std::uint32_t base = 0;
    std::unique_ptr<port::PortLock> lock;
};

// What the window and the tool choose differently.
struct SessionOptions {
    timing::Clock& clock;
    timing::RealtimeBroker* realtime = nullptr;
    std::function<std::thread(std::function<void()>)> startThread = {};
    // Whether a watchdog guards the run, and the executable started as it. Its start-up is
    // waited for this long: its exec takes the processor for a while, which would stretch the
    // phases of a message sent at once.
    bool watchdog = true;
    std::string watchdogExecutable = "/proc/self/exe";
    std::chrono::milliseconds watchdogPatience{};
    board::BoardRevision revision = board::BoardRevision::V40;
    // Where /proc is looked up for the programs that wait for a ppdev port.
    std::string processRoot = {};
};

// Owns the port back-end and its lock, the watch on a ppdev port's writes, the recorder every
// write passes, the watchdog and the session that drives them. Destroyed in the reverse order:
// the session's worker ends first.
class OpenedSession {
  public:
    OpenedSession(OpenedPort port, const SessionOptions& options);

    BoardSession& session() { return *m_session; }
    trace::RecordingPort& recorder() { return m_recorder; }
    // The watch on the writes of a ppdev port; null on the other back-ends, whose writes no
    // other program can hold up.
    const port::StallWatch* stallWatch() const;
    // The programs that wait to claim a ppdev port, now.
    port::PortWaiters waiters();

  private:
    port_survey::PortChoice m_backEnd;
    std::unique_ptr<port::PortLock> m_lock;
    port::StallWatch m_stallWatch;
    port::RealProcessFiles m_processes;
    trace::RecordingPort m_recorder;
    std::unique_ptr<BoardSession> m_session;
};

std::unique_ptr<OpenedSession> openSession(OpenedPort port, const SessionOptions& options);

}  // namespace quellar::session
