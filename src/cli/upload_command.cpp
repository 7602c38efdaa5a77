/*
 * Sends a setup file to the board as one byte stream. The reasons to refuse are tested before
 * anything goes out, each with an exit code of its own: a trace path that is the setup file
 * itself, a file that does not open, and a setup of the Vorel edition. Only then are the values
 * packed, sent with a progress bar, and the outcome told.
 */
#include <optional>

#include "board_transfer.h"

#include "commands.h"
#include "core/files/file_identity.h"
#include "core/i18n/language.h"
#include "core/params/upload_times.h"
#include "progress_bar.h"
#include "setup_loading.h"

namespace quellar::cli {

namespace {

// The upload carries the spin values and selections, not the texts of the boxes.
board::UploadValues uploadValues(const setupfile::SetupState& state) {
    // The casts check no range: the function and turesfolle have to fit in 0 to 255, and utfolle
    // in 0 to 65535, before they get here.
    return {.axes = params::uploadTimes(state.parameterSpins),
            .specialFunction = static_cast<std::uint8_t>(state.function),
            .pathSteps = static_cast<std::uint16_t>(state.utfolle),
            .tolerance = static_cast<std::uint8_t>(state.turesfolle),
            .fullStep = state.fullStep};
}

}  // namespace

ExitCode runUpload(const Invocation& invocation, const std::string& file, Console& console) {
    // The trace would replace the very setup it records.
    if (!invocation.link.vcd.empty() && files::sameFile(file, invocation.link.vcd)) {
        tellError(console, i18n::filledIn(i18n::translate("Quellar",
                                                          "A(z) --vcd %1 a feltöltendő setup fájl "
                                                          "maga: a nyom felülírná. Semmi sem ment "
                                                          "ki."),
                                          {invocation.link.vcd}));
        return ExitCode::Usage;
    }
    // The file is opened only after the trace path was compared with it, and the edition tested
    // below is known only once it is loaded.
    const auto opened = openAtStartUp(file, console);
    if (!opened) {
        return ExitCode::File;
    }
    if (opened->state.edition == params::Edition::Vorel) {
        tellError(console,
                  i18n::filledIn(i18n::translate("Quellar",
                                                 "'%1' a(z) %2 firmware verzió szerint a Vorel "
                                                 "firmware-hez készült: a Feltöltés (PC-Link) csak "
                                                 "a Tamax firmware-rel lehetséges, az ablakban is "
                                                 "tiltott. Semmi sem ment ki."),
                                 {file, firmwareVersionText(opened->state)}));
        return ExitCode::Refused;
    }

    const auto stream = board::uploadStream(uploadValues(opened->state));
    // Stays empty when the error output is no terminal, so a redirected log gets no bar. The
    // callback below holds it by reference, so it has to be declared before the transfer and
    // outlive it.
    std::optional<ProgressBar> bar;
    if (console.errIsTerminal) {
        bar.emplace(console.err, stream.size());
    }
    const TransferReport report =
        sendToBoard(invocation.link, invocation.stored, stream, pclink::MessageKind::Upload,
                    console, [&bar](std::size_t sent) {
                        if (bar) {
                            bar->show(sent);
                        }
                    });
    // Without a complete send no success text may appear; the transfer's own code goes back to the
    // caller.
    if (!report.sent) {
        return report.code;
    }
    console.out << i18n::translate("Quellar", "A feltöltés kész! ") << stream.size()
                << i18n::translate("Quellar", " bájt: ") << report.portName << ".\n"
                << i18n::translate(
                       "Quellar",
                       "Ha nem indult újra a Vezérlő, ismételje meg újra az adatok feltöltését.\n");
    if (report.simulated) {
        console.out << i18n::translate("Quellar", kSimulatedPortNote) << '\n';
    }
    // Even after a send the code comes from the report, not a fixed Ok, so whatever the transfer
    // had to signal reaches the exit code.
    return report.code;
}

}  // namespace quellar::cli
