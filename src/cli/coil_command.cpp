/*
 * Sends one coil command or the three off commands to the board and tells the result. Both entry
 * points obtain their bytes from the board module and pass them with a caption to `send`, which
 * makes the transfer and returns its exit code unchanged.
 */
#include <span>
#include <string>

#include "board_transfer.h"
#include "commands.h"
#include "core/i18n/language.h"

namespace quellar::cli {

namespace {

constexpr const char* kAxisNames[] = {"X", "Y", "Z"};
// Indexed by the numeric value of `board::Coil`, as `kAxisNames` is by `board::Axis`, so the
// entries must keep the enumerators' order.
constexpr const char* kCoilNames[] = {"L1", "L2", "L3", "L4",
                                      QUELLAR_TRANSLATE_NOOP("Quellar", "ki")};

std::string byteList(std::span<const std::uint8_t> bytes) {
    std::string list;
    for (const std::uint8_t byte : bytes) {
        list += (list.empty() ? "" : ", ") + std::to_string(byte);
    }
    return list;
}

ExitCode send(const Invocation& invocation, std::span<const std::uint8_t> bytes,
              const std::string& what, Console& console) {
    const TransferReport report = sendToBoard(invocation.link, invocation.stored, bytes,
                                              pclink::MessageKind::Command, console);
    // Decided by `sent`, not by the code: after a failed trace or a signal the bytes did go out,
    // so the line still appears beside a non-zero status.
    if (report.sent) {
        console.out << what << " (" << byteList(bytes) << "): " << report.portName << ".\n";
        if (report.simulated) {
            console.out << i18n::translate("Quellar", kSimulatedPortNote) << '\n';
        }
    }
    return report.code;
}

}  // namespace

ExitCode runCoil(const Invocation& invocation, board::Axis axis, board::Coil coil,
                 Console& console) {
    const board::CoilCommand command = board::coilCommand(axis, coil);
    return send(invocation, command,
                i18n::filledIn(i18n::translate("Quellar", "%1 tengely %2"),
                               {kAxisNames[static_cast<int>(axis)],
                                i18n::translate("Quellar", kCoilNames[static_cast<int>(coil)])}),
                console);
}

ExitCode runOff(const Invocation& invocation, Console& console) {
    const auto commands = board::shutdownCommands();
    return send(invocation, commands, i18n::translate("Quellar", "X, Y, Z tengely ki"), console);
}

}  // namespace quellar::cli
