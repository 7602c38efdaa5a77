#include <cstdint>
#include <string>

#include "commands.h"

#include "core/i18n/language.h"
#include "core/port/system_calls.h"
#include "core/port_survey/port_report.h"
#include "core/timing/thread_readying.h"

namespace quellar::cli {

namespace {

// The back-end that an upload would open now; whether it reaches a board. Unlike the window,
// the tool holds no port while it reports, so this names the one a command would open.
ExitCode showPortInUse(port::SystemCalls& calls, const LinkTarget& target, Console& console) {
    const port_survey::PortSelection selection =
        port_survey::selectPort(calls, target.choice, target.base);
    console.out << i18n::translate("Quellar", "A program most ezt használná (--port ")
                << port_survey::portChoiceText(target.choice) << ", LPT " << target.lptItem << ", "
                << board::revisionDisplayText(target.revision) << "): ";
    if (!selection.port) {
        console.out << i18n::translate("Quellar", "nincs használható port: ")
                    << selection.failure->message << '\n';
        return exitCodeFor(selection.failure->fault);
    }
    console.out << selection.displayName;
    if (selection.failure) {
        console.out << " (" << selection.failure->message << ")";
    }
    console.out << '\n';
    const bool chosenSimulation = target.choice.kind == port_survey::PortChoice::Kind::Simulated;
    return !selection.simulated || chosenSimulation ? ExitCode::Ok : ExitCode::Port;
}

}  // namespace

ExitCode runPorts(const Invocation& invocation, Console& console) {
    port::RealSystemCalls calls(invocation.link.root);
    const ResolvedTarget resolved =
        resolveTarget(invocation.link, invocation.stored, calls, console);
    if (resolved.failureCode == ExitCode::Usage) {
        return ExitCode::Usage;
    }

    // The window's port check, but with direct access asked for at the selected address, the
    // one a command with --port direct would drive.
    const port_survey::PortSurvey survey = port_survey::surveyPorts(calls);
    const std::uint32_t directBase =
        resolved.target ? resolved.target->base : port_survey::directAccessBase(survey);
    console.out << port_survey::parallelPortsText(survey)
                << port_survey::directAccessText(port_survey::checkDirectAccess(calls, directBase))
                << port_survey::usbPrintersText(survey)
                << timing::timingPriorityText(timing::probeTimingPriority());

    if (!resolved.target) {
        console.out << i18n::translate(
            "Quellar", "A program most ezt használná: nincs kiválasztott LPT port cím.\n");
        return resolved.failureCode;
    }
    return showPortInUse(calls, *resolved.target, console);
}

}  // namespace quellar::cli
