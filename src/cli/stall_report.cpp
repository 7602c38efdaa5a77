/*
 * Puts a stall watch around a ppdev port and tells the user on the console when a transfer is held
 * up. An empty m_device stands for the other back-ends and switches the watching off in both
 * watched() and watch(). The hook sets the flag that stalled() reports, and tellEnd() belongs
 * after the transfer has returned.
 */
#include "stall_report.h"

#include <unistd.h>

#include <utility>

#include "core/i18n/language.h"

namespace quellar::cli {

StallReport::StallReport(Console& console, const port_survey::PortChoice& backEnd,
                         timing::Clock& clock, const std::string& root)
    : m_console(console),
      m_processes(root),
      m_device(backEnd.kind == port_survey::PortChoice::Kind::Ppdev ? backEnd.device
                                                                    : std::string()),
      m_watch(clock) {}

std::unique_ptr<port::Port> StallReport::watched(std::unique_ptr<port::Port> port) {
    if (m_device.empty()) {
        return port;
    }
    return std::make_unique<port::StallWatchedPort>(std::move(port), m_watch);
}

std::function<void(std::chrono::nanoseconds)> StallReport::hook() {
    // The function holds `this`, so the report must outlive whatever keeps the hook. The waiters
    // are looked up at each call, not when the hook is made.
    return [this](std::chrono::nanoseconds) {
        m_stalled = true;
        // Off the progress bar's line.
        if (m_console.errIsTerminal) {
            m_console.err << '\n';
        }
        tellError(m_console,
                  port::stallNotice(port::portWaiters(m_processes, m_device, ::getpid())));
        m_console.err.flush();
    };
}

void StallReport::tellEnd() {
    tellError(m_console, i18n::translate("Quellar",
                                         "Az elakadt átvitel véget ért, de a vezérlő nem kapta "
                                         "meg egészben az üzenetet: ismételje meg az átvitelt."));
}

}  // namespace quellar::cli
