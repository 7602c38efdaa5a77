#include "core/port/pci_ports.h"

#include <exception>
#include <optional>
#include <sstream>
#include <string>

namespace quellar::port {

namespace {

constexpr const char* kPciDevices = "/sys/bus/pci/devices";
// Base class 0x07 (communication controller), subclass 0x01 (parallel port); the low byte is the
// programming interface (SPP, bidirectional, ECP...), which does not matter here.
constexpr unsigned long kParallelClass = 0x0701;
// The flag of an I/O-space window in the resource file (IORESOURCE_IO).
constexpr unsigned long long kIoWindow = 0x100;
constexpr unsigned long long kHighestIoAddress = 0xFFFF;

bool isParallelCard(SystemCalls& calls, const std::string& device) {
    const auto text = calls.readFile(std::string(kPciDevices) + "/" + device + "/class");
    if (!text) {
        return false;
    }
    try {
        return (std::stoul(*text, nullptr, 16) >> 8) == kParallelClass;
    } catch (const std::exception&) {
        return false;
    }
}

// The resource file has a line "start end flags" (hexadecimal) for each window of the card.
std::optional<std::uint32_t> firstIoWindow(SystemCalls& calls, const std::string& device) {
    const auto text = calls.readFile(std::string(kPciDevices) + "/" + device + "/resource");
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    unsigned long long start = 0;
    unsigned long long end = 0;
    unsigned long long flags = 0;
    while (lines >> std::hex >> start >> end >> flags) {
        if ((flags & kIoWindow) != 0 && start != 0 && start <= kHighestIoAddress) {
            return static_cast<std::uint32_t>(start);
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint32_t> pciParallelBases(SystemCalls& calls) {
    std::vector<std::uint32_t> bases;
    for (const std::string& device : calls.listDirectory(kPciDevices)) {
        if (!isParallelCard(calls, device)) {
            continue;
        }
        if (const auto base = firstIoWindow(calls, device)) {
            bases.push_back(*base);
        }
    }
    return bases;
}

}  // namespace quellar::port
