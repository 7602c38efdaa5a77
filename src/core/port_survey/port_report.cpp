/*
 * Gathers what the PC offers for driving the board and words it for the operator. checkPorts reads
 * the display name of the running back-end first, since both the port survey and the direct-access
 * check must leave alone what that back-end holds. The result is plain data, and the text
 * functions work from it without touching the system. portReportText joins their sections into the
 * full report.
 */
#include "core/port_survey/port_report.h"

#include "core/i18n/language.h"

#include "core/port/address_text.h"
#include "core/port/direct_port.h"
#include "core/port/lpt_address.h"
#include "core/port_survey/port_choice.h"

namespace quellar::port_survey {

namespace {

// The address asked for when the kernel knows no port: the usual on-board one.
constexpr std::uint32_t kFirstStandardBase = 0x378;

std::string portLine(const PortCheck& check) {
    std::string line = "  " + check.port.name + "  " + port::hexAddress(check.port.base) + "  " +
                       check.port.device;
    if (!port::isStandardLptBase(check.port.base)) {
        // A PCIe card: the window offers it as a further item of the `LPT` list.
        line += i18n::translate("Quellar", "  (nem szabványos cím, LPT elem: ") +
                port::lptItemText(check.port.base) + ")";
    }
    // surveyPorts sets usable as well as inUse on the port in use, so inUse has to be tested
    // first; the other way round, the port in use would read as merely usable.
    if (check.inUse) {
        line += i18n::translate("Quellar", "  használható, a program most ezt használja");
    } else if (check.usable) {
        line += i18n::translate("Quellar", "  használható");
    } else {
        line += i18n::translate("Quellar", "  nem használható: ") + check.problem;
    }
    return line + "\n";
}

}  // namespace

// "/dev/parport0 (0x378)" is cut at the first blank and gives "/dev/parport0"; a name without a
// blank is taken whole. A name with neither prefix, such as the simulated port's, gives an empty
// device and direct false.
BackEndInUse backEndFromName(std::string_view displayName) {
    if (displayName.starts_with("/dev/")) {
        return {std::string(displayName.substr(0, displayName.find(' '))), false};
    }
    // The prefix is compared in its translated form, so the name must have been built in the
    // language that is current here.
    return {{}, displayName.starts_with(i18n::translate("Quellar", kDirectPortName))};
}

// The opened port is a local, so it goes when the function returns; the message is copied into the
// result before that.
DirectAccessCheck checkDirectAccess(port::SystemCalls& calls, std::uint32_t base) {
    const auto opened = port::DirectPort::open(calls, base);
    return {base, opened.port != nullptr, false,
            opened.failure ? opened.failure->message : std::string()};
}

// The first port counts even if the survey found it unusable: only its address matters here, not
// whether ppdev can claim it.
std::uint32_t directAccessBase(const PortSurvey& survey) {
    const auto& ports = survey.parallelPorts;
    return ports.empty() ? kFirstStandardBase : ports.front().port.base;
}

PortReport checkPorts(port::SystemCalls& calls, std::string_view backEndName) {
    const BackEndInUse inUse = backEndFromName(backEndName);
    PortReport report{surveyPorts(calls, inUse.device), {}, std::string(backEndName)};
    // The survey has to be complete by now, as the address is taken from its first port.
    const std::uint32_t base = directAccessBase(report.survey);
    // A running direct back-end already proves the permission, so the result is filled in without
    // asking.
    if (inUse.direct) {
        report.directAccess = {base, true, true, {}};
    } else {
        report.directAccess = checkDirectAccess(calls, base);
    }
    return report;
}

std::string parallelPortsText(const PortSurvey& survey) {
    std::string text = i18n::translate("Quellar", "Párhuzamos portok:\n");
    if (survey.parallelPorts.empty()) {
        text += i18n::translate(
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
    std::string text =
        i18n::translate("Quellar", "Direkt I/O (") + port::hexAddress(check.base) + "): ";
    // checkPorts sets permitted together with inUse, so this test must come before the next one.
    if (check.inUse) {
        return text + i18n::translate("Quellar", "engedélyezett, a program most ezt használja\n");
    }
    if (check.permitted) {
        return text + i18n::translate("Quellar", "engedélyezett\n");
    }
    return text + i18n::translate("Quellar", "nem engedélyezett: ") + check.problem + "\n";
}

std::string usbPrintersText(const PortSurvey& survey) {
    std::string text = i18n::translate("Quellar", "USB nyomtató-átalakítók:\n");
    if (survey.usbPrinters.empty()) {
        text += i18n::translate("Quellar", "  nincs\n");
    }
    // An adapter has no usable case: surveyPorts gives every one a problem text.
    for (const UsbPrinter& printer : survey.usbPrinters) {
        text += "  " + printer.device + i18n::translate("Quellar", "  nem használható: ") +
                printer.problem + "\n";
    }
    if (!survey.usbPrinters.empty()) {
        // Most PCs have no parallel port any more, and the cable sold as the fix is one of
        // these: say once what does drive the board.
        text += i18n::translate(
            "Quellar",
            "  A vezérlőkártyát csak valódi párhuzamos port hajthatja: az alaplapé, vagy egy "
            "PCI/PCIe vagy ExpressCard párhuzamosport-kártya, amelyet a program bármely címen "
            "megtalál.\n");
    }
    return text;
}

std::string backEndText(std::string_view backEnd) {
    return i18n::translate("Quellar", "A program most ezt használja: ") + std::string(backEnd) +
           "\n";
}

// Each section ends with its own line break, so they are joined without separators.
std::string portReportText(const PortReport& report) {
    return parallelPortsText(report.survey) + directAccessText(report.directAccess) +
           usbPrintersText(report.survey) + backEndText(report.backEnd);
}

}  // namespace quellar::port_survey
