/*
 * Tells on the error output who waits for a ppdev port while an access to it is held up: the
 * constructor sets up the watcher, and the wrapped port shares its m_watch.
 */
#include "core/watchdog/stall_notice.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "core/i18n/language.h"
#include "core/port/port_waiters.h"

namespace quellar::watchdog {

OffWatch::OffWatch(timing::Clock& clock, const WatchedPort& port) : m_watch(clock) {
    if (port.backEnd.kind != port_survey::PortChoice::Kind::Ppdev) {
        return;
    }
    // The device is captured by value, so the callback does not depend on how long `port` lives.
    m_watcher.emplace(m_watch, [device = port.backEnd.device](std::chrono::nanoseconds) {
        port::RealProcessFiles processes;
        const std::string notice =
            port::stallNotice(port::portWaiters(processes, device, ::getpid()));
        std::fprintf(stderr, "%s%s\n", i18n::translate("Quellar", "Quellar őrfolyamat: ").c_str(),
                     notice.c_str());
        std::fflush(stderr);
    });
}

std::unique_ptr<port::Port> OffWatch::watched(std::unique_ptr<port::Port> port) {
    // No watcher means not a ppdev port: it goes back unwrapped.
    if (!m_watcher) {
        return port;
    }
    return std::make_unique<port::StallWatchedPort>(std::move(port), m_watch);
}

}  // namespace quellar::watchdog
