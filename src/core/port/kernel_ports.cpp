/*
 * Reads the parallel ports the kernel knows from its parport directory and answers questions about
 * them. One listing step builds the records from the numbered entries, their base address files
 * and their active device files; both lookups filter that list. Nothing is cached, so every
 * listing or lookup reads the directory again and reflects the state at that moment. The remaining
 * functions work on records already read and make no system calls.
 */
#include "core/port/kernel_ports.h"

#include "core/i18n/language.h"

#include <algorithm>
#include <charconv>

#include "core/port/address_text.h"
#include "core/port/lpt_address.h"

namespace quellar::port {

namespace {

constexpr std::string_view kParportDirectory = "/proc/sys/dev/parport";

// The number N of a name "<prefix>N".
std::optional<unsigned> numberAfter(std::string_view name, std::string_view prefix) {
    // A bare prefix has no number and is refused, as is an entry with another name.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return std::nullopt;
    }
    unsigned number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
    // The digits must run to the end of the name: "parport0" gives 0, "parport0x" nothing. A
    // number too large for unsigned is refused as well.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

// The first number of a base-addr file ("888\t1912\n": base and the ECP high base).
std::optional<std::uint32_t> firstNumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [stop, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Text that does not start with a digit, or a number beyond 32 bits, counts as no address.
    // Whatever follows the first number is ignored.
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

// The claiming driver as the parport core lists it in devices/active: its name, or "none".
std::string activeDevice(SystemCalls& calls, const std::string& name) {
    const auto content =
        calls.readFile(std::string(kParportDirectory) + "/" + name + "/devices/active");
    // An unreadable file gives the same empty text as "none", so such a port counts as free.
    if (!content) {
        return {};
    }
    std::string_view active = *content;
    // Cuts at the first white space; without any, the whole text stays. The view points into
    // content, so the name is copied out before returning.
    active = active.substr(0, active.find_first_of(" \t\n"));
    return active == "none" ? std::string() : std::string(active);
}

// Returns the first match in the kernel's numbering. The list is a temporary of this call, so the
// record can be moved out of it.
template <typename Predicate>
std::optional<KernelPort> findKernelPort(SystemCalls& calls, Predicate matches) {
    for (KernelPort& port : listKernelPorts(calls)) {
        if (matches(port)) {
            return std::move(port);
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<unsigned, std::string>> numberedEntries(SystemCalls& calls,
                                                              std::string_view directory,
                                                              std::string_view prefix) {
    std::vector<std::pair<unsigned, std::string>> entries;
    for (std::string& name : calls.listDirectory(std::string(directory))) {
        if (const auto number = numberAfter(name, prefix)) {
            entries.emplace_back(*number, std::move(name));
        }
    }
    // Pairs sort by number first, so parport2 comes before parport10, where plain text order would
    // reverse them.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<KernelPort> listKernelPorts(SystemCalls& calls) {
    std::vector<KernelPort> ports;
    for (auto& [number, name] : numberedEntries(calls, kParportDirectory, "parport")) {
        const auto content =
            calls.readFile(std::string(kParportDirectory) + "/" + name + "/base-addr");
        const auto base = content ? firstNumber(*content) : std::nullopt;
        // A base is required, but the holder is not: a port whose holder cannot be read is still
        // listed.
        if (base) {
            ports.push_back({name, *base, *base + 2, "/dev/" + name, activeDevice(calls, name)});
        }
    }
    return ports;
}

std::optional<KernelPort> kernelPortAt(SystemCalls& calls, std::uint32_t base) {
    return findKernelPort(calls, [base](const KernelPort& port) { return port.base == base; });
}

std::optional<KernelPort> kernelPortOf(SystemCalls& calls, std::string_view device) {
    return findKernelPort(calls,
                          [device](const KernelPort& port) { return port.device == device; });
}

// Judges the holder recorded when the port was listed; a caller needing the present state has to
// list it again first.
std::string heldPortProblem(const KernelPort& port) {
    if (port.holder.empty()) {
        return {};
    }
    return i18n::filledIn(
        i18n::translate("Quellar",
                        "A %1 portot most a(z) %2 meghajtó foglalja: várja meg, amíg elengedi, "
                        "távolítsa el az lp nyomtatómeghajtót (sudo modprobe -r lp), vagy zárja be "
                        "a portot használó programot."),
        {port.device, port.holder});
}

std::vector<std::string> extraLptItems(const std::vector<KernelPort>& ports) {
    std::vector<std::string> items;
    for (const KernelPort& port : ports) {
        std::string item = lptItemText(port.base);
        // Duplicates are found by comparing the finished texts, which are equal exactly when the
        // addresses are.
        if (!isStandardLptBase(port.base) &&
            std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace quellar::port
