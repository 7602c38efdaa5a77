/*
 * Drives a parallel port with the port instructions, once the system has granted access to its
 * registers. Opening checks the address range first, then the fence, and only then asks for
 * access, so a refused address never costs a privilege change. The object exists only after a
 * successful grant, and its destructor takes that grant back. Reads and writes pass through one
 * address check, which records a fault for anything but the data and control registers.
 */
#include "core/port/direct_port.h"

#include "core/i18n/language.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "core/port/address_text.h"
#include "core/port/direct_fence.h"

namespace quellar::port {

namespace {

// The register window of a parallel port: data, status, control.
constexpr unsigned long kRegisterCount = 3;
// ioperm reaches the ports below this address; the rest need iopl.
constexpr std::uint32_t kIopermLimit = 0x400;
constexpr std::uint32_t kLastIoAddress = 0xFFFF;
constexpr std::uint8_t kDirectionBit = 0x20;

// True when the last of the three registers lies beyond ioperm's range. Base 0x3BC ends at 0x3BE
// and uses ioperm; base 0x3FE would end at 0x400 and needs iopl. Opening and closing both ask
// this, so the call that revokes matches the one that granted.
bool needsIopl(std::uint32_t base) {
    return base + kRegisterCount > kIopermLimit;
}

// Expects a positive errno value. A missing privilege and a missing system call each get their own
// advice; other errors carry the system's message.
PortFailure accessFailure(std::uint32_t base, int error) {
    const std::string address = hexAddress(base);
    switch (error) {
        case EPERM:
            return {
                PortFault::AccessNotGranted,
                i18n::translate("Quellar", "A direkt port-hozzáféréshez (") + address +
                    i18n::translate(
                        "Quellar",
                        ") CAP_SYS_RAWIO jogosultság kell. Használja inkább a ppdev portot (--port "
                        "ppdev): ahhoz elég az lp csoport tagsága (sudo usermod -aG lp $USER, majd "
                        "jelentkezzen be újra). A CAP_SYS_RAWIO a gép minden I/O portját, a "
                        "fizikai "
                        "memóriát (/dev/mem) és a lemezek nyers elérését megnyitja: "
                        "rendszergazdaként "
                        "futtatva a programnak, a program fájljára setcap-pel adva pedig "
                        "mindenkinek, "
                        "aki a programot futtatja. Secure Boot zárolás mellett ez sem elég.")};
        case ENOSYS:
            return {PortFault::AccessNotGranted,
                    i18n::translate(
                        "Quellar",
                        "A kernel nem ad közvetlen port-hozzáférést (nem ismeri az ioperm és iopl "
                        "hívást): használja a ppdev portot (--port ppdev).")};
        default:
            return {PortFault::AccessNotGranted,
                    i18n::translate("Quellar", "A direkt port-hozzáférés (") + address +
                        i18n::translate("Quellar", ") nem engedélyezhető (") +
                        std::system_category().message(error) + ")."};
    }
}

}  // namespace

PortOpenResult<DirectPort> DirectPort::open(SystemCalls& calls, std::uint32_t base) {
    // Zero stands for no selection and gets its own fault, ahead of the range check and the fence.
    if (base == 0) {
        return {nullptr, PortFailure{PortFault::NoAddress,
                                     i18n::translate("Quellar",
                                                     "Nincs kiválasztott LPT port cím: a direkt "
                                                     "port-hozzáférés nem indítható.")}};
    }
    // The highest base accepted is 0xFFFD, whose control register is 0xFFFF. Subtracting from the
    // limit, rather than adding to base, keeps a very large base from wrapping round and passing.
    if (base > kLastIoAddress - (kRegisterCount - 1)) {
        return {nullptr, PortFailure{PortFault::NotAnIoAddress,
                                     i18n::filledIn(i18n::translate("Quellar",
                                                                    "A %1 nem I/O port cím "
                                                                    "(legfeljebb 0xFFFF)."),
                                                    {hexAddress(base)})}};
    }
    if (std::string refusal = directFenceRefusal(calls, base); !refusal.empty()) {
        return {nullptr, PortFailure{PortFault::Fenced, std::move(refusal)}};
    }
    const int granted = needsIopl(base) ? calls.iopl(3) : calls.ioperm(base, kRegisterCount, true);
    // The calls report failure as a negative errno value, hence the sign change for the message.
    if (granted < 0) {
        return {nullptr, accessFailure(base, -granted)};
    }
    // The constructor is private, so std::make_unique could not reach it.
    return {std::unique_ptr<DirectPort>(new DirectPort(calls, base)), {}};
}

DirectPort::DirectPort(SystemCalls& calls, std::uint32_t base) : m_calls(calls), m_base(base) {}

DirectPort::~DirectPort() {
    if (needsIopl(m_base)) {
        m_calls.iopl(0);
    } else {
        m_calls.ioperm(m_base, kRegisterCount, false);
    }
}

std::uint8_t DirectPort::read(std::uint32_t address) {
    if (!isRegister(address)) {
        // The bus is not touched; 0xFF is a made-up value, and the recorded fault tells it from a
        // real reading.
        return 0xFF;
    }
    return m_calls.inb(static_cast<std::uint16_t>(address));
}

void DirectPort::write(std::uint32_t address, std::uint8_t value) {
    if (!isRegister(address)) {
        return;
    }
    // The direction bit is cleared in every control write, so that the port keeps driving its data
    // lines: 0x2C goes out as 0x0C. Data bytes pass unchanged.
    if (address == m_base + 2) {
        value &= ~kDirectionBit;
    }
    m_calls.outb(value, static_cast<std::uint16_t>(address));
}

std::optional<PortFailure> DirectPort::takeFailure() {
    return m_faults.take();
}

// The status register at base + 1 is refused too, although the access granted covers it. A refusal
// leaves a fault for takeFailure() to hand over.
bool DirectPort::isRegister(std::uint32_t address) {
    if (address == m_base || address == m_base + 2) {
        return true;
    }
    m_faults.report(
        PortFault::UnknownAddress,
        i18n::filledIn(i18n::translate("Quellar",
                                       "A %1 cím nem regisztere a direkt portnak (adat: "
                                       "%2, vezérlő: %3): az ilyen címre írás elmarad."),
                       {hexAddress(address), hexAddress(m_base), hexAddress(m_base + 2)}));
    return false;
}

}  // namespace quellar::port
