/*
 * Decides whether direct I/O may use a base address. A standard base passes at once; any other has
 * to appear among the bases gathered from the kernel's parport list and the PCI bus. The answer is
 * a text, empty for permission, and a refusal also names the non-standard ports that were
 * reported.
 */
#include "core/port/direct_fence.h"

#include <algorithm>
#include <vector>

#include "core/i18n/language.h"
#include "core/port/address_text.h"
#include "core/port/kernel_ports.h"
#include "core/port/lpt_address.h"
#include "core/port/pci_ports.h"

namespace quellar::port {

namespace {

// The parallel ports reported beyond the standard bases, each once, kernel's first.
std::vector<std::uint32_t> reportedBases(SystemCalls& calls) {
    std::vector<std::uint32_t> bases;
    for (const KernelPort& port : listKernelPorts(calls)) {
        bases.push_back(port.base);
    }
    for (const std::uint32_t base : pciParallelBases(calls)) {
        // A card can be known to both sources; the check keeps it from being named twice in the
        // refusal.
        if (std::find(bases.begin(), bases.end(), base) == bases.end()) {
            bases.push_back(base);
        }
    }
    return bases;
}

}  // namespace

std::string directFenceRefusal(SystemCalls& calls, std::uint32_t base) {
    // Tested first, so a standard base is accepted even when nothing reports it, and without
    // querying the system.
    if (isStandardLptBase(base)) {
        return {};
    }
    const std::vector<std::uint32_t> reported = reportedBases(calls);
    if (std::find(reported.begin(), reported.end(), base) != reported.end()) {
        return {};
    }
    std::string message = i18n::filledIn(
        i18n::translate("Quellar",
                        "A direkt I/O nem ír a %1 címre: ez nem a három szabványos port (0x378, "
                        "0x278, 0x3BC) egyike, és sem a kernel, sem a PCI busz nem jelent ott "
                        "párhuzamos portot. Más címen a gép más eszköze válaszol (a 0xCF9 például "
                        "újraindítja a gépet, a 0x64 a billentyűzetvezérlő), ezért oda a program "
                        "nem ír."),
        {hexAddress(base)});
    std::string others;
    for (const std::uint32_t known : reported) {
        if (!isStandardLptBase(known)) {
            // Only the first address gets the introduction, later ones a comma; the closing full
            // stop is added only if there was one.
            others += (others.empty() ? i18n::translate("Quellar", " Jelentett további portok: ")
                                      : std::string(", ")) +
                      hexAddress(known);
        }
    }
    return message + (others.empty() ? "" : others + ".");
}

}  // namespace quellar::port
