#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board/pin_map.h"
#include "core/i18n/language.h"
#include "core/port/system_calls.h"
#include "core/port_survey/port_choice.h"
#include "core/timing/clock.h"

namespace quellar::watchdog {

// The board keeps energised what it last received, so a program that dies without switching the
// coils off leaves a motor, its driver and the supply carrying current. The watchdog is a small
// process beside the window that holds the read end of a pipe. The window tells it over the pipe
// which port it drives and, at its orderly end, that it is done. When the pipe ends without
// "done" (the window was killed, crashed or lost its display), the watchdog opens the port
// itself, since the window's claim went with its death, and sends the three coil-off commands
// to every address the window has named this run: a board at an address selected earlier may
// still be energised.

// What the watchdog needs to switch the board off.
struct WatchedPort {
    port_survey::PortChoice backEnd;  // as it can be opened again (PortSelection::opened)
    std::uint32_t openBase = 0;       // the address the back-end was opened for
    // The selected `LPT` item's and every other the window wrote to, ascending; empty: none.
    std::vector<std::uint32_t> dataAddresses;
    board::BoardRevision revision = board::BoardRevision::V40;

    bool operator==(const WatchedPort&) const = default;
};

// One line for the pipe: "port <open base> <data addresses, comma-separated, or -> <revision>
// <back-end>", the back-end written as --port takes it.
std::string watchdogMessage(const WatchedPort& port);
inline constexpr std::string_view kWatchdogDone = "done\n";
// "lang hu" or "lang en": the watchdog starts before the window has read its settings, so it is
// told the language its failure is to be told in.
std::string watchdogLanguageMessage(i18n::Language language);

// The watchdog's side of the pipe: the last port the window named, with every address named
// before merged in, and whether it ended in order.
class WatchdogListener {
  public:
    void feed(std::string_view bytes);
    const std::optional<WatchedPort>& port() const { return m_port; }
    bool done() const { return m_done; }
    const std::optional<i18n::Language>& language() const { return m_language; }

  private:
    void takeLine(std::string_view line);

    std::string m_pending;
    std::optional<WatchedPort> m_port;
    bool m_done = false;
    std::optional<i18n::Language> m_language;
};

// Opens the port again without taking its lock, which the watchdog holds with the window's
// descriptor (a record is continued, not started anew; a port still claimed is tried again for
// 150 ms on `clock`, and every claim that waits is cut at that time by a timer signal armed
// before it), and at each data address drops the link lines, waits long enough for the board to
// end any message cut short and sends the coil-off commands with the link's timing; then
// releases the port. Without a data address nothing is written. Returns what went wrong, for
// the error output, or an empty text.
std::string switchOffAfterDeath(port::SystemCalls& calls, timing::Clock& clock,
                                const WatchedPort& port);

// The watchdog's whole life: reads `readEnd` until the end of the pipe, then switches the board
// off unless the window said it was done. Returns the exit status.
int runWatchdog(int readEnd, port::SystemCalls& calls);

}  // namespace quellar::watchdog
