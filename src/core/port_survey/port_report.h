#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/port/system_calls.h"
#include "core/port_survey/port_survey.h"

namespace quellar::port_survey {

// What the operator is told about the PC side of the board's connection: the parallel ports the
// kernel knows and whether this user can claim them, whether the port instructions may be used
// directly, the USB printer adapters, and the back-end the program runs on. The command line and
// the window show the same texts.

// The back-end a program runs on, read from its display name (as selectPort names it), so that
// the check leaves what the program holds alone.
struct BackEndInUse {
    std::string device;   // the ppdev node in use ("/dev/parport0"); empty for the others
    bool direct = false;  // "Direkt I/O ...": the port instructions are in use
};
BackEndInUse backEndFromName(std::string_view displayName);

struct DirectAccessCheck {
    std::uint32_t base = 0;  // the port the permission was asked for
    bool permitted = false;
    bool inUse = false;   // the program drives the port this way already, so it was not asked
    std::string problem;  // why not, with the fix; empty when permitted
};

// Asks for the permission the direct back-end needs at `base` and gives it back at once.
DirectAccessCheck checkDirectAccess(port::SystemCalls& calls, std::uint32_t base);

// Where direct access is asked for when no port is selected: the first known port, or 0x378,
// the usual on-board address, when the kernel knows none.
std::uint32_t directAccessBase(const PortSurvey& survey);

struct PortReport {
    PortSurvey survey;
    DirectAccessCheck directAccess;
    std::string backEnd;  // display name of the back-end in use
};

// Every known port, checked as surveyPorts does; direct access is asked for at
// directAccessBase. The device and the direct access that `backEndName` holds are not
// claimed a second time: a second claim would wait, and giving the permission back would take
// it from the running back-end.
PortReport checkPorts(port::SystemCalls& calls, std::string_view backEndName);

// The report's sections, each a heading or line and its items, one per line, ending in "\n".
std::string parallelPortsText(const PortSurvey& survey);
std::string directAccessText(const DirectAccessCheck& check);
std::string usbPrintersText(const PortSurvey& survey);
std::string backEndText(std::string_view backEnd);

// All sections in this order: parallel ports, direct I/O, USB adapters, back-end in use.
std::string portReportText(const PortReport& report);

}  // namespace quellar::port_survey
