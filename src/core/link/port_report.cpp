/*
 * Gathers the state of the ports and renders it as text for the operator. checkPorts first works
 * out from the display name which back-end the program holds, then surveys the ports and tests
 * direct access without opening that back-end a second time. The text functions format the
 * finished PortReport and touch no hardware, and portReportText joins their sections.
 */
#include "core/link/port_report.h"

#include "core/app/language.h"

#include "core/link/address_text.h"
#include "core/link/direct_port.h"
#include "core/link/lpt_address.h"
#include "core/link/port_choice.h"

namespace quellar::link {

namespace {

// The address asked for when the kernel knows no port: the usual on-board one.
constexpr std::uint32_t kFirstStandardBase = 0x378;

// Builds one line such as "  parport0  0x378  /dev/parport0" followed by the verdict.
std::string portLine(const PortCheck& check) {
    std::string line =
        "  " + check.port.name + "  " + hexAddress(check.port.base) + "  " + check.port.device;
    if (!isStandardLptBase(check.port.base)) {
        // A PCIe card: the window offers it as a further item of the `LPT` list.
        line += app::translate("Quellar", "  (nem szabványos cím, LPT elem: ") +
                lptItemText(check.port.base) + ")";
    }
    // Must be tested before `usable`, which surveyPorts also sets for the port in use.
    if (check.inUse) {
        line += app::translate("Quellar", "  használható, a program most ezt használja");
    } else if (check.usable) {
        line += app::translate("Quellar", "  használható");
    } else {
        line += app::translate("Quellar", "  nem használható: ") + check.problem;
    }
    return line + "\n";
}

}  // namespace

// Reads back the names that selectPort builds: "/dev/parport0 (0x378)" is cut at the blank to
// "/dev/parport0". The direct port is recognised by its translated prefix, so the name must have
// been made in the language that is active now. Other names, such as that of the simulated port,
// give an empty device and false.
BackEndInUse backEndFromName(std::string_view displayName) {
    if (displayName.starts_with("/dev/")) {
        return {std::string(displayName.substr(0, displayName.find(' '))), false};
    }
    return {{}, displayName.starts_with(app::translate("Quellar", kDirectPortName))};
}

// Tries the access by really opening the port; the opened object is destroyed on return, and just
// the outcome is kept.
DirectAccessCheck checkDirectAccess(SystemCalls& calls, std::uint32_t base) {
    const auto opened = DirectPort::open(calls, base);
    return {base, opened.port != nullptr, false, opened.failure};
}

// Takes the port with the lowest kernel number, since the survey keeps that order.
std::uint32_t directAccessBase(const PortSurvey& survey) {
    const auto& ports = survey.parallelPorts;
    return ports.empty() ? kFirstStandardBase : ports.front().port.base;
}

PortReport checkPorts(SystemCalls& calls, std::string_view backEndName) {
    const BackEndInUse inUse = backEndFromName(backEndName);
    // The survey has to come first, because the address for the direct access check is taken from
    // its result.
    PortReport report{surveyPorts(calls, inUse.device), {}, std::string(backEndName)};
    const std::uint32_t base = directAccessBase(report.survey);
    // Direct access that is already in use is evidently permitted, so it is reported without
    // another open.
    if (inUse.direct) {
        report.directAccess = {base, true, true, {}};
    } else {
        report.directAccess = checkDirectAccess(calls, base);
    }
    return report;
}

std::string parallelPortsText(const PortSurvey& survey) {
    std::string text = app::translate("Quellar", "Párhuzamos portok:\n");
    if (survey.parallelPorts.empty()) {
        text += app::translate(
            "Quellar",
            "  nincs: a kernel nem ismer párhuzamos portot. Ha a gépben van, töltse be a "
            "meghajtókat (sudo modprobe parport_pc ppdev).\n");
    }
    for (const PortCheck& check : survey.parallelPorts) {
        text += portLine(check);
    }
    return text;
}

std::string directAccessText(const DirectAccessCheck& check) {
    std::string text = app::translate("Quellar", "Direkt I/O (") + hexAddress(check.base) + "): ";
    if (check.inUse) {
        return text + app::translate("Quellar", "engedélyezett, a program most ezt használja\n");
    }
    if (check.permitted) {
        return text + app::translate("Quellar", "engedélyezett\n");
    }
    return text + app::translate("Quellar", "nem engedélyezett: ") + check.problem + "\n";
}

std::string usbPrintersText(const PortSurvey& survey) {
    std::string text = app::translate("Quellar", "USB nyomtató-átalakítók:\n");
    if (survey.usbPrinters.empty()) {
        text += app::translate("Quellar", "  nincs\n");
    }
    for (const UsbPrinter& printer : survey.usbPrinters) {
        text += "  " + printer.device + app::translate("Quellar", "  nem használható: ") +
                printer.problem + "\n";
    }
    return text;
}

std::string backEndText(std::string_view backEnd) {
    return app::translate("Quellar", "A program most ezt használja: ") + std::string(backEnd) +
           "\n";
}

// Sections that find nothing still print their heading and a line saying so, so the report keeps
// the same four parts in the same order.
std::string portReportText(const PortReport& report) {
    return parallelPortsText(report.survey) + directAccessText(report.directAccess) +
           usbPrintersText(report.survey) + backEndText(report.backEnd);
}

}  // namespace quellar::link
