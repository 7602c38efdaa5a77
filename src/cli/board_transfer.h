#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "console.h"
#include "core/i18n/language.h"
#include "core/pclink/cut_warning.h"
#include "exit_code.h"
#include "link_options.h"
#include "stored_choices.h"

namespace quellar::cli {

struct TransferReport {
    ExitCode code = ExitCode::Ok;
    std::string portName;  // as the window shows the port in use
    bool simulated = false;
    // The bytes went out and the port reported no failure; the trace may still have failed.
    bool sent = false;
};

// Clocks `bytes` out over PC-Link on the port and board that the options (else the stored
// choices) select, as one message from idle lines whatever ran on the port before. A message cut
// by a pause (a stopped process, a suspend) is told as such with the code Cut, after the off has
// gone out once more. SIGINT, SIGTERM or SIGHUP during the
// transfer let it finish, idle the lines and give the code `interruptedBy` (the bytes did go out).
// `progress` is told the number of bytes sent: 0 before the first, then after each. With --vcd the
// run's writes go to that file, also when the port failed on the way. Failures and warnings are
// told on the console.
TransferReport sendToBoard(const LinkOptions& options, const StoredChoices& stored,
                           std::span<const std::uint8_t> bytes, pclink::MessageKind kind,
                           Console& console, const std::function<void(std::size_t)>& progress = {});

// The closing line about a transfer to the simulated port: no board got the bytes.
inline constexpr std::string_view kSimulatedPortNote = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "Az adatok a szimulált portra mentek, nem a vezérlőhöz: valódi port nem volt kiválasztva "
    "vagy nem volt elérhető (quellar-cli ports).");

}  // namespace quellar::cli
