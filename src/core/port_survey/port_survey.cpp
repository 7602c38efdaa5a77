/*
 * Lists the kernel's parallel ports and tries each one that is free, then lists the USB printer
 * adapters, which are reported by name without being opened.
 */
#include "core/port_survey/port_survey.h"

#include "core/i18n/language.h"
#include "core/port/ppdev_port.h"

namespace quellar::port_survey {

namespace {

constexpr std::string_view kUsbDirectory = "/dev/usb";

}  // namespace

PortSurvey surveyPorts(port::SystemCalls& calls, std::string_view deviceInUse) {
    PortSurvey survey;
    for (port::KernelPort& port : port::listKernelPorts(calls)) {
        if (port.device == deviceInUse) {
            survey.parallelPorts.push_back({std::move(port), true, true, {}});
            continue;
        }
        // A port that is already held must not be opened, as the claim would wait; only an empty
        // answer leads on to the trial opening, whose result ends with this block.
        std::string problem = port::heldPortProblem(port);
        if (problem.empty()) {
            const auto opened = port::PpdevPort::open(calls, port.device, port.base);
            problem = opened.failure ? opened.failure->message : std::string();
        }
        // Worked out before problem is moved into the entry.
        const bool usable = problem.empty();
        survey.parallelPorts.push_back({std::move(port), usable, false, std::move(problem)});
    }
    // An entry "lp0" becomes the device "/dev/usb/lp0".
    for (const auto& [number, name] : port::numberedEntries(calls, kUsbDirectory, "lp")) {
        survey.usbPrinters.push_back(
            {std::string(kUsbDirectory) + "/" + name,
             i18n::translate(
                 "Quellar",
                 "USB nyomtató-átalakító: csak nyomtatni tud, az egyes vonalakat nem tudja "
                 "vezérelni, ezért ehhez a vezérlőkártyához nem használható.")});
    }
    return survey;
}

}  // namespace quellar::port_survey
