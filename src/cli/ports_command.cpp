#include <string>

#include "commands.h"
#include "link/address_text.h"
#include "link/direct_port.h"
#include "link/port_discovery.h"
#include "link/system_calls.h"

namespace quellar::cli {

namespace {

// The standard address that the direct I/O check uses when no LPT item is selected.
constexpr std::uint32_t kFirstLptBase = 0x378;

std::string choiceText(const link::PortChoice& choice) {
    switch (choice.kind) {
        case link::PortChoice::Kind::Simulated:
            return "sim";
        case link::PortChoice::Kind::Ppdev:
            return choice.device.empty() ? "ppdev" : "ppdev:" + choice.device;
        case link::PortChoice::Kind::Direct:
            return "direct";
        case link::PortChoice::Kind::Auto:
            break;
    }
    return "auto";
}

void showParallelPorts(const link::PortSurvey& survey, Console& console) {
    console.out << "Párhuzamos portok:\n";
    if (survey.parallelPorts.empty()) {
        console.out << "  nincs: a kernel nem ismer párhuzamos portot. Ha a gépben van, töltse be "
                       "a meghajtókat (sudo modprobe parport_pc ppdev).\n";
    }
    for (const link::PortCheck& check : survey.parallelPorts) {
        console.out << "  " << check.port.name << "  " << link::hexAddress(check.port.base) << "  "
                    << check.port.device << "  ";
        if (check.usable) {
            console.out << "használható\n";
        } else {
            console.out << "nem használható: " << check.problem << '\n';
        }
    }
}

void showDirectAccess(link::SystemCalls& calls, std::uint32_t base, Console& console) {
    const auto opened = link::DirectPort::open(calls, base);
    console.out << "Direkt I/O (" << link::hexAddress(base) << "): ";
    if (opened.port) {
        console.out << "engedélyezett\n";
    } else {
        console.out << "nem engedélyezett: " << opened.failure << '\n';
    }
}

void showUsbPrinters(const link::PortSurvey& survey, Console& console) {
    console.out << "USB nyomtató-átalakítók:\n";
    if (survey.usbPrinters.empty()) {
        console.out << "  nincs\n";
    }
    for (const link::UsbPrinter& printer : survey.usbPrinters) {
        console.out << "  " << printer.device << "  nem használható: " << printer.problem << '\n';
    }
}

// The back-end that an upload would open now; whether it reaches a board.
bool showPortInUse(link::SystemCalls& calls, const LinkTarget& target, Console& console) {
    const link::PortSelection selection = link::selectPort(calls, target.choice, target.base);
    console.out << "A program most ezt használná (--port " << choiceText(target.choice) << ", LPT "
                << target.lptItem << ", " << link::revisionDisplayText(target.revision) << "): ";
    if (!selection.port) {
        console.out << "nincs használható port: " << selection.failure << '\n';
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

    const link::PortSurvey survey = link::surveyPorts(calls);
    showParallelPorts(survey, console);
    showDirectAccess(calls, resolved.target ? resolved.target->base : kFirstLptBase, console);
    showUsbPrinters(survey, console);

    if (!resolved.target) {
        console.out << "A program most ezt használná: nincs kiválasztott LPT port cím.\n";
        return resolved.failureCode;
    }
    return showPortInUse(calls, *resolved.target, console) ? ExitCode::Ok : ExitCode::Port;
}

}  // namespace quellar::cli
