#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/i18n/language.h"
#include "core/port/port.h"
#include "core/port/port_lock.h"
#include "core/port/system_calls.h"

namespace quellar::port_survey {

// Which back-end drives the port, as written on the command line (--port) and in the setting
// "Port": "auto", "sim", "ppdev", "ppdev:/dev/parportN", "direct" or "record:FILE".
struct PortChoice {
    enum class Kind {
        Auto,       // the ppdev device at the selected address, else the simulated port
        Simulated,  // no hardware
        Ppdev,      // the ppdev device at the selected address, or the named one; no fallback
        Direct,     // x86 port instructions at the selected address
        Record,     // the simulated port, with every write appended to a record file
    };
    Kind kind = Kind::Auto;
    // The device of "ppdev:<device>" (empty to find it by address), the file of "record:<file>".
    std::string device;

    bool operator==(const PortChoice&) const = default;
};

// The choice written in `text`; blanks around it are ignored, the words may be in any case, and
// an empty text is "auto". Nothing for any other text.
std::optional<PortChoice> parsePortChoice(std::string_view text);

// The text that `parsePortChoice` reads as `choice`.
std::string portChoiceText(const PortChoice& choice);

// What the operator is told about a text that `parsePortChoice` refused.
std::string invalidPortChoiceMessage(std::string_view text);

// The direct port's display name before its address; it also tells the port report that the
// port instructions are in use.
inline constexpr const char* kDirectPortName = QUELLAR_TRANSLATE_NOOP("Quellar", "Direkt I/O ");

// The back-end in use, as the window and the command line show it.
struct PortSelection {
    std::unique_ptr<port::Port>
        port;                 // null when the chosen back-end failed and nothing replaces it
    std::string displayName;  // "Szimulált port", "/dev/parport0 (0x378)", "Direkt I/O 0x378"
    bool simulated = false;
    // Why the chosen back-end could not be used, for the operator once; with a port, why the
    // simulated one stands in for it.
    std::optional<port::PortFailure> failure;
    // The back-end that was opened, named so that another process can open it again: "auto"
    // resolved to the ppdev device or the simulated port it found.
    PortChoice opened;
    // Held for as long as the port is driven, and handed to the watchdog (port_lock.h); none on
    // the simulated port and where the system knows no lock folder.
    std::unique_ptr<port::PortLock> lock;
};

// Whether selectPort takes the port's lock first: a program does; its watchdog, which opens the
// port again after the program's death, holds the program's lock already.
enum class Locking { Take, HeldAlready };

// Opens the chosen back-end for the port whose data register is at `lptBase` (the selected `LPT`
// item). A ppdev device named in the choice is driven at `lptBase` whatever address the kernel
// gives it, so the choice overrides the lookup. A port that another driver has claimed is not
// opened, as the claim would wait for it. Only "auto" falls back to the simulated port, and tells
// why when a port was found at the address but could not be opened, or another program holds
// its lock. A record is continued, never truncated: a second program on it is refused by the
// lock, and the watchdog appends its off to what the program wrote.
PortSelection selectPort(port::SystemCalls& calls, const PortChoice& choice, std::uint32_t lptBase,
                         Locking locking = Locking::Take);

}  // namespace quellar::port_survey
