#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/port/system_calls.h"

namespace quellar::port {

// A parallel port that the kernel's parport driver has found, as /proc/sys/dev/parport lists it.
struct KernelPort {
    std::string name;       // "parport0"
    std::uint32_t base;     // data register
    std::uint32_t control;  // base + 2
    std::string device;     // the ppdev node, "/dev/parport0"
    std::string holder;     // the driver that has the port claimed right now ("lp0"); empty if free
};

// The entries "<prefix>N" of a directory ("parport0", "lp1") with their numbers, in the order of N.
std::vector<std::pair<unsigned, std::string>> numberedEntries(SystemCalls& calls,
                                                              std::string_view directory,
                                                              std::string_view prefix);

// The known ports in the kernel's numbering; a port whose base address cannot be read is left
// out, since nothing could reach it by address.
std::vector<KernelPort> listKernelPorts(SystemCalls& calls);

// The first known port whose data register is at `base`.
std::optional<KernelPort> kernelPortAt(SystemCalls& calls, std::uint32_t base);

// The known port behind a ppdev node.
std::optional<KernelPort> kernelPortOf(SystemCalls& calls, std::string_view device);

// Why the port cannot be claimed now, when another driver holds it: a claim would wait until
// that driver lets go, which may be never. Empty when the port is free.
std::string heldPortProblem(const KernelPort& port);

// The `LPT` items ("&HD010") for known ports beyond the three standard addresses, such as PCIe
// cards, in the kernel's order and each address once.
std::vector<std::string> extraLptItems(const std::vector<KernelPort>& ports);

}  // namespace quellar::port
