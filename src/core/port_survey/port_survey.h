#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/port/kernel_ports.h"
#include "core/port/system_calls.h"

namespace quellar::port_survey {

// Whether this user can drive a known port through ppdev, and if not, why and how to fix it.
struct PortCheck {
    port::KernelPort port;
    bool usable;
    bool inUse;           // the program itself holds this device, so it was not claimed again
    std::string problem;  // empty when usable
};

// A USB printer adapter: it speaks the printer protocol only and cannot set single lines.
struct UsbPrinter {
    std::string device;  // "/dev/usb/lp0"
    std::string problem;
};

struct PortSurvey {
    std::vector<PortCheck> parallelPorts;
    std::vector<UsbPrinter> usbPrinters;
};

// Every port the system knows. Each free parallel port is opened and claimed for a moment to
// find out whether it is usable; `deviceInUse`, the device this program already holds, is not, as
// a second claim would wait for the first to be released.
PortSurvey surveyPorts(port::SystemCalls& calls, std::string_view deviceInUse = {});

}  // namespace quellar::port_survey
