#pragma once

#include <cstdint>
#include <vector>

#include "core/port/system_calls.h"

namespace quellar::port {

// The data-register addresses of the parallel-port cards on the PCI bus (PCI class 0x0701, as
// /sys/bus/pci/devices lists them): the start of each card's first I/O window. This finds a
// PCIe card also when no parallel port driver is loaded, which is when direct I/O is used.
std::vector<std::uint32_t> pciParallelBases(SystemCalls& calls);

}  // namespace quellar::port
