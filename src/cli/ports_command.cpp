#include <cstdint>
#include <string>

#include "commands.h"

#include "core/app/language.h"
#include "core/link/port_report.h"
#include "core/link/system_calls.h"
#include "core/link/timing_thread.h"

namespace quellar::cli {

namespace {

// The back-end that an upload would open now; whether it reaches a board. Unlike the window,
// the tool holds no port while it reports, so this names the one a command would open.
bool showPortInUse(link::SystemCalls& calls, const LinkTarget& target, Console& console) {
    const link::PortSelection selection = link::selectPort(calls, target.choice, target.base);
    console.out << app::translate("Quellar", "A program most ezt használná (--port ")
                << link::portChoiceText(target.choice) << ", LPT " << target.lptItem << ", "
                << link::revisionDisplayText(target.revision) << "): ";
    if (!selection.port) {
        console.out << app::translate("Quellar", "nincs használható port: ") << selection.failure
                    << '\n';
        return false;
    }
    console.out << selection.displayName;
    if (!selection.failure.empty()) {
        console.out << " (" << selection.failure << ")";
    }
    console.out << '\n';
    const bool chosenSimulation = target.choice.kind == link::PortChoice::Kind::Simulated;
    return !selection.simulated || chosenSimulation;
}

}  // namespace

ExitCode runPorts(const Invocation& invocation, Console& console) {
    link::RealSystemCalls calls(invocation.link.root);
    const ResolvedTarget resolved =
        resolveTarget(invocation.link, invocation.stored, calls, console);
    if (resolved.failureCode == ExitCode::Usage) {
        return ExitCode::Usage;
    }

    // The window's port check, but with direct access asked for at the selected address, the
    // one a command with --port direct would drive.
    const link::PortSurvey survey = link::surveyPorts(calls);
    const std::uint32_t directBase =
        resolved.target ? resolved.target->base : link::directAccessBase(survey);
    console.out << link::parallelPortsText(survey)
                << link::directAccessText(link::checkDirectAccess(calls, directBase))
                << link::usbPrintersText(survey)
                << link::timingPriorityText(link::probeTimingPriority());

    if (!resolved.target) {
        console.out << app::translate(
            "Quellar", "A program most ezt használná: nincs kiválasztott LPT port cím.\n");
        return resolved.failureCode;
    }
    return showPortInUse(calls, *resolved.target, console) ? ExitCode::Ok : ExitCode::Port;
}

}  // namespace quellar::cli
