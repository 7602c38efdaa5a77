#pragma once

#include <cstdint>
#include <string>

#include "core/port/system_calls.h"

namespace quellar::port {

// Direct I/O bypasses every driver, and on the I/O bus of a PC other addresses belong to other
// devices: 0xCF9 resets the chipset, 0x64 commands the keyboard controller, 0x70 the clock. So
// the port instructions are used only at a parallel port: one of the three standard bases, or a
// base that the kernel's parport driver or the PCI bus reports.
//
// Why direct I/O must not drive a port at `base`, for the operator; empty when it may.
std::string directFenceRefusal(SystemCalls& calls, std::uint32_t base);

}  // namespace quellar::port
