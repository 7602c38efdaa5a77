/*
 * Drives a parallel port through the kernel's ppdev device. Opening goes through three steps in a
 * fixed order: open the device, claim the port, switch the relay off; a caller gets a port only
 * when all three succeed. After that, read and write map the data and control addresses to ioctl
 * requests and pass them through transfer, which stops all further access after the first failure.
 * Failures while opening are returned directly, whereas later ones collect in m_faults until
 * takeFailure hands them out.
 */
#include "core/port/ppdev_port.h"

#include "core/i18n/language.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "core/board/pin_map.h"
#include "core/port/address_text.h"
#include "core/port/ppdev_requests.h"

namespace quellar::port {

namespace {

// Bit 5 of the control register turns the data lines into inputs on bidirectional ports; the
// board's lines are outputs only, so it is never set.
constexpr std::uint8_t kDirectionBit = 0x20;

// Clears the direction bit and keeps the rest, so 0x2C becomes 0x0C. Both paths that write the
// control register, switchRelayOff and write, go through here.
std::uint8_t outputOnly(std::uint8_t control) {
    return static_cast<std::uint8_t>(control & ~kDirectionBit);
}

std::string reason(int error) {
    return std::system_category().message(error);
}

// Takes a positive errno value, so callers negate the negative result of a system call first.
// Opening the device and claiming the port share this table, which is why it holds codes of both
// steps.
PortFailure openFailure(const std::string& device, int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
            return {
                PortFault::DeviceMissing,
                i18n::filledIn(i18n::translate("Quellar",
                                               "A %1 eszköz nem létezik: töltse be a párhuzamos "
                                               "port meghajtóit (sudo modprobe parport_pc ppdev)."),
                               {device})};
        case EACCES:
        case EPERM:
            return {
                PortFault::NoPermission,
                i18n::translate("Quellar", "Nincs jogosultság a ") + device +
                    i18n::translate(
                        "Quellar",
                        " eszközhöz: adja hozzá a felhasználót az lp csoporthoz (sudo usermod "
                        "-aG lp $USER), majd jelentkezzen be újra (add the user to the group lp "
                        "and log in again).")};
        case ENXIO:
            return {PortFault::NoParallelPort,
                    i18n::filledIn(
                        i18n::translate(
                            "Quellar",
                            "A %1 mögött nincs használható párhuzamos port, vagy egy másik "
                            "meghajtó kizárólagosan foglalja: ellenőrizze a kártyát, töltse be "
                            "a meghajtókat (sudo modprobe parport_pc ppdev), és zárja be a "
                            "portot foglaló programot."),
                        {device})};
        case EBUSY:
            return {PortFault::Busy,
                    i18n::filledIn(
                        i18n::translate(
                            "Quellar",
                            "A %1 portot egy másik meghajtó foglalja: távolítsa el az lp "
                            "nyomtatómeghajtót (sudo modprobe -r lp), vagy zárja be a portot "
                            "használó programot."),
                        {device})};
        case ENOTTY:
        case EINVAL:
            return {
                PortFault::NoParallelPort,
                i18n::filledIn(
                    i18n::translate("Quellar",
                                    "A %1 nem párhuzamos port eszköz: válasszon egy /dev/parportN "
                                    "eszközt."),
                    {device})};
        default:
            return {PortFault::CannotOpen,
                    i18n::filledIn(i18n::translate("Quellar", "A %1 eszköz nem nyitható meg (%2)."),
                                   {device, reason(error)})};
    }
}

}  // namespace

PortOpenResult<PpdevPort> PpdevPort::open(SystemCalls& calls, const std::string& device,
                                          std::uint32_t base) {
    const int descriptor = calls.openDevice(device);
    if (descriptor < 0) {
        return {nullptr, openFailure(device, -descriptor)};
    }
    // ppdev refuses register requests on a descriptor that has not claimed its port, so this has
    // to come before switchRelayOff.
    const int claimed = calls.ioctl(descriptor, PPCLAIM, nullptr);
    if (claimed < 0) {
        // No PpdevPort owns the descriptor yet, so it is closed by hand. The error is already kept
        // in `claimed`, out of reach of whatever close does.
        calls.close(descriptor);
        return {nullptr, openFailure(device, -claimed)};
    }
    // From here on the object owns the descriptor and the claim, and every return path leaves the
    // cleanup to its destructor.
    std::unique_ptr<PpdevPort> port(new PpdevPort(calls, device, base, descriptor));
    if (auto failure = port->switchRelayOff()) {
        // Destroying the port releases the claim and closes the device.
        return {nullptr, std::move(failure)};
    }
    return {std::move(port), {}};
}

// Expects a descriptor that is already open and claimed, because the destructor releases and
// closes it unconditionally.
PpdevPort::PpdevPort(SystemCalls& calls, std::string device, std::uint32_t base, int descriptor)
    : m_calls(calls), m_device(std::move(device)), m_base(base), m_descriptor(descriptor) {}

PpdevPort::~PpdevPort() {
    // The release needs the descriptor, so it must come before the close.
    m_calls.ioctl(m_descriptor, PPRELEASE, nullptr);
    m_calls.close(m_descriptor);
}

// Calls ioctl directly instead of going through transfer, so that a failure goes back to open as
// its result and is not queued in a port that is about to be destroyed.
std::optional<PortFailure> PpdevPort::switchRelayOff() {
    // The claim writes the control byte the kernel keeps for this device: for a device just
    // registered, as every open of the device node makes one, parport_pc's is 0x0C, the relay bit
    // clear, which pulls the spindle relay in. Set back at once it is off long before the relay's
    // contacts could close; the claim's other control bits stay as they are.
    std::uint8_t control = 0;
    // The register is read first so that only the relay and direction bits are altered. If the
    // read fails, the write is skipped and `result` still holds the read's error for the message
    // below.
    int result = m_calls.ioctl(m_descriptor, PPRCONTROL, &control);
    if (result >= 0) {
        control = outputOnly(board::withRelayOffOnEveryBoard(control));
        result = m_calls.ioctl(m_descriptor, PPWCONTROL, &control);
    }
    if (result >= 0) {
        return std::nullopt;
    }
    return PortFailure{
        PortFault::AccessFailed,
        i18n::filledIn(i18n::translate("Quellar",
                                       "A %1 port lefoglalása után a marómotor relét nem sikerült "
                                       "kikapcsolni (%2): a relé behúzva maradhat; kapcsolja ki a "
                                       "vezérlő tápját, és ellenőrizze a portot."),
                       {m_device, reason(-result)})};
}

// Returns 0xFF when the address is unknown or the access fails. A register can hold that value
// too, so only takeFailure tells the cases apart. With base 0x378, data is read at 0x378 and
// control at 0x37A, while 0x379 is reported as unknown.
std::uint8_t PpdevPort::read(std::uint32_t address) {
    std::uint8_t value = 0xFF;
    if (address == m_base) {
        transfer(PPRDATA, value);
    } else if (address == m_base + 2) {
        transfer(PPRCONTROL, value);
    } else {
        reportUnknownAddress(address);
    }
    return value;
}

void PpdevPort::write(std::uint32_t address, std::uint8_t value) {
    if (address == m_base) {
        transfer(PPWDATA, value);
    } else if (address == m_base + 2) {
        // A local copy is needed because the value changes and transfer takes a reference it may
        // write to.
        std::uint8_t control = outputOnly(value);
        transfer(PPWCONTROL, control);
    } else {
        reportUnknownAddress(address);
    }
}

std::optional<PortFailure> PpdevPort::takeFailure() {
    return m_faults.take();
}

// The first refused access sets m_failed for the rest of the object's life, and later calls return
// before reaching the kernel. They leave `value` untouched, so read starts with 0xFF to give the
// same result then as on the failing call itself.
bool PpdevPort::transfer(unsigned long request, std::uint8_t& value) {
    if (m_failed) {
        return false;
    }
    const int result = m_calls.ioctl(m_descriptor, request, &value);
    if (result < 0) {
        m_failed = true;
        // Puts a defined value in place of whatever the failed request may have left there.
        value = 0xFF;
        m_faults.report(
            PortFault::AccessFailed,
            i18n::filledIn(i18n::translate("Quellar",
                                           "A %1 port elérése nem sikerült (%2): a program a port "
                                           "felé már nem küld semmit; a hiba elhárítása után "
                                           "indítsa újra."),
                           {m_device, reason(-result)}));
        return false;
    }
    return true;
}

// Unlike a refused access, this does not set m_failed, so the port keeps working at its two
// registers. PortFaults accepts one report per kind, so a second stray address adds no message
// even when it differs from the first.
void PpdevPort::reportUnknownAddress(std::uint32_t address) {
    m_faults.report(
        PortFault::UnknownAddress,
        i18n::filledIn(
            i18n::translate("Quellar",
                            "A %1 cím nem regisztere a %2 portnak (adat: %3, "
                            "vezérlő: %4): az ilyen címre írás elmarad."),
            {hexAddress(address), m_device, hexAddress(m_base), hexAddress(m_base + 2)}));
}

}  // namespace quellar::port
