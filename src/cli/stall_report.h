#pragma once

// A transfer that another program holds up in the kernel, told on the console as it happens.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "console.h"
#include "core/port/port.h"
#include "core/port/port_waiters.h"
#include "core/port/stall_watch.h"
#include "core/port_survey/port_choice.h"
#include "core/timing/clock.h"

namespace quellar::cli {

// Only a ppdev port is watched: its claim is what holds writes up, and the other back-ends reach
// no board whose message a slow write would cut.
class StallReport {
  public:
    // `backEnd` as the port was opened; `clock` the link's; `root` is where /proc is looked up
    // (--root).
    StallReport(Console& console, const port_survey::PortChoice& backEnd, timing::Clock& clock,
                const std::string& root);

    // `port` with its accesses watched, where it is a ppdev port.
    std::unique_ptr<port::Port> watched(std::unique_ptr<port::Port> port);
    // For pclink::TransferWaiting: the watch (none on the other back-ends), and the hook that
    // tells at once who waits for the port, that the board does not get the message whole, and
    // what to do; the transfer goes on meanwhile.
    const port::StallWatch* watch() const { return m_device.empty() ? nullptr : &m_watch; }
    std::function<void(std::chrono::nanoseconds)> hook();
    bool stalled() const { return m_stalled; }
    // Once the transfer has returned after a stall: what became of it.
    void tellEnd();

  private:
    Console& m_console;
    port::RealProcessFiles m_processes;
    std::string m_device;  // the ppdev device, empty for the other back-ends
    port::StallWatch m_watch;
    bool m_stalled = false;
};

}  // namespace quellar::cli
