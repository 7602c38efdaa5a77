/*
 * Turns a port choice given as text into an open port. parsePortChoice and portChoiceText convert
 * between the text and a PortChoice; selectPort opens the matching back-end and returns it
 * together with its lock. For hardware and record files the lock comes before the opening, unless
 * the caller holds it already. Only the Auto choice falls back to the simulated port; any other
 * choice that fails gives a null port and the failure.
 */
#include "core/port_survey/port_choice.h"

#include "core/i18n/language.h"

#include <algorithm>
#include <cctype>

#include "core/port/address_text.h"
#include "core/port/direct_port.h"
#include "core/port/kernel_ports.h"
#include "core/port/ppdev_port.h"
#include "core/port/record_file_port.h"
#include "core/port/simulated_port.h"
#include "core/text/text_pieces.h"

namespace quellar::port_survey {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Works byte by byte, so the result has the same length and positions as `text`, which
// parsePortChoice relies on. The unsigned char matters because std::tolower is undefined for
// negative values.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// `failure` is filled when this port stands in for a real one that could not be opened, so a
// selection can carry a working port and a failure at once.
PortSelection simulated(std::optional<port::PortFailure> failure = {}) {
    return {std::make_unique<port::SimulatedPort>(),
            i18n::translate("Quellar", "Szimulált port"),
            true,
            std::move(failure),
            {PortChoice::Kind::Simulated, {}},
            {}};
}

PortSelection unavailable(port::PortFailure failure) {
    return {nullptr, i18n::translate("Quellar", "Nincs port"), false, std::move(failure), {}, {}};
}

// The lock of `path` into `lock`; what stops it, or none. An empty path locks nothing.
std::optional<port::PortFailure> takeLock(Locking locking, const std::string& path,
                                          std::unique_ptr<port::PortLock>& lock) {
    // `lock` stays null in both cases, and the selection then carries no lock.
    if (locking == Locking::HeldAlready || path.empty()) {
        return std::nullopt;
    }
    auto taken = port::PortLock::take(path);
    lock = std::move(taken.port);
    return std::move(taken.failure);
}

std::string ppdevName(const std::string& device, std::uint32_t base) {
    return device + " (" + port::hexAddress(base) + ")";
}

std::string noPortAtMessage(port::SystemCalls& calls, std::uint32_t base) {
    std::string message =
        i18n::translate("Quellar", "Nincs ismert párhuzamos port a ") + port::hexAddress(base) +
        i18n::translate("Quellar",
                        " címen: töltse be a meghajtókat (sudo modprobe parport_pc ppdev), "
                        "vagy válasszon másik LPT címet.");
    const auto known = listKernelPorts(calls);
    if (!known.empty()) {
        message += i18n::translate("Quellar", " Ismert portok:");
        for (const port::KernelPort& port : known) {
            message += " " + ppdevName(port.device, port.base);
        }
        message += ".";
    }
    return message;
}

PortSelection openPpdev(port::SystemCalls& calls, const std::string& device, std::uint32_t base,
                        Locking locking) {
    const auto known = kernelPortOf(calls, device);
    // Locked by the physical port's address, so that direct I/O there takes the same lock; first,
    // so that a port another copy holds is told with its process rather than as claimed.
    std::unique_ptr<port::PortLock> lock;
    // A device the kernel knows is locked by its own address, which may differ from `base`: with
    // `base` 0x378 and the device at 0x278, the lock is the one for 0x278. `base` counts only when
    // the device is not known.
    const std::string lockPath = port::portLockPath(calls.lockFolder(), known ? known->base : base);
    if (auto problem = takeLock(locking, lockPath, lock)) {
        return unavailable(std::move(*problem));
    }
    if (known) {
        // An empty text means that nothing stands in the way. The early returns destroy `lock`;
        // only a successful opening passes it on to the selection.
        if (std::string problem = heldPortProblem(*known); !problem.empty()) {
            return unavailable({port::PortFault::Busy, std::move(problem)});
        }
    }
    // `base` is where the registers will answer for the program, even if the kernel lists the
    // device at another address.
    auto opened = port::PpdevPort::open(calls, device, base);
    if (!opened.port) {
        return unavailable(std::move(*opened.failure));
    }
    // The returned choice names the device really opened, so a bare "ppdev" or "auto" comes back
    // as, say, "ppdev:/dev/parport0" from portChoiceText.
    return {std::move(opened.port),
            ppdevName(device, base),
            false,
            {},
            {PortChoice::Kind::Ppdev, device},
            std::move(lock)};
}

}  // namespace

std::optional<PortChoice> parsePortChoice(std::string_view text) {
    const std::string_view choice = text::trimmed(text, kBlanks);
    // Keywords are compared in lower case, but paths are cut from `choice`, which keeps their
    // case: " Record:/tmp/Run.txt " gives the file /tmp/Run.txt.
    const std::string word = lowerCase(choice);
    if (word.empty() || word == "auto") {
        return PortChoice{PortChoice::Kind::Auto, {}};
    }
    if (word == "sim") {
        return PortChoice{PortChoice::Kind::Simulated, {}};
    }
    if (word == "ppdev") {
        return PortChoice{PortChoice::Kind::Ppdev, {}};
    }
    if (word == "direct") {
        return PortChoice{PortChoice::Kind::Direct, {}};
    }
    constexpr std::string_view kRecordPrefix = "record:";
    // A bare "record:" names no file and ends as nullopt. Blanks inside the file name are kept,
    // unlike in a device path.
    if (word.starts_with(kRecordPrefix) && word.size() > kRecordPrefix.size()) {
        return PortChoice{PortChoice::Kind::Record,
                          std::string(choice.substr(kRecordPrefix.size()))};
    }
    constexpr std::string_view kDevicePrefix = "ppdev:";
    if (word.starts_with(kDevicePrefix)) {
        const std::string_view device = choice.substr(kDevicePrefix.size());
        // Only an absolute path without blanks is taken, so "ppdev:" and "ppdev:parport0" are both
        // refused.
        if (device.starts_with('/') && device.find_first_of(kBlanks) == std::string_view::npos) {
            return PortChoice{PortChoice::Kind::Ppdev, std::string(device)};
        }
    }
    return std::nullopt;
}

// The reverse of parsePortChoice: whatever that returns gives a text here that parses back to the
// same choice.
std::string portChoiceText(const PortChoice& choice) {
    switch (choice.kind) {
        case PortChoice::Kind::Simulated:
            return "sim";
        case PortChoice::Kind::Ppdev:
            return choice.device.empty() ? "ppdev" : "ppdev:" + choice.device;
        case PortChoice::Kind::Direct:
            return "direct";
        case PortChoice::Kind::Record:
            return "record:" + choice.device;
        case PortChoice::Kind::Auto:
            break;
    }
    return "auto";
}

std::string invalidPortChoiceMessage(std::string_view text) {
    return i18n::translate("Quellar", "Ismeretlen portválasztás: \"") + std::string(text) +
           i18n::translate("Quellar",
                           "\". Lehetséges értékek: auto, sim, ppdev, ppdev:/dev/parportN, direct, "
                           "record:FÁJL.");
}

PortSelection selectPort(port::SystemCalls& calls, const PortChoice& choice, std::uint32_t lptBase,
                         Locking locking) {
    switch (choice.kind) {
        case PortChoice::Kind::Simulated:
            return simulated();
        case PortChoice::Kind::Direct: {
            std::unique_ptr<port::PortLock> lock;
            const std::string lockPath = port::portLockPath(calls.lockFolder(), lptBase);
            if (auto problem = takeLock(locking, lockPath, lock)) {
                return unavailable(std::move(*problem));
            }
            auto opened = port::DirectPort::open(calls, lptBase);
            if (!opened.port) {
                return unavailable(std::move(*opened.failure));
            }
            return {std::move(opened.port),
                    i18n::translate("Quellar", kDirectPortName) + port::hexAddress(lptBase),
                    false,
                    {},
                    choice,
                    std::move(lock)};
        }
        case PortChoice::Kind::Record: {
            std::unique_ptr<port::PortLock> lock;
            // Locked by the file rather than by lptBase, and before the opening, so another copy
            // that takes the lock cannot add writes between the replay of the record and this
            // port's own.
            if (auto problem = takeLock(locking, port::recordLockPath(choice.device), lock)) {
                return unavailable(std::move(*problem));
            }
            auto opened =
                port::RecordFilePort::open(choice.device, port::RecordFilePort::Start::Continue);
            if (!opened.port) {
                return unavailable(std::move(*opened.failure));
            }
            return {std::move(opened.port),
                    i18n::translate("Quellar", "Szimulált port, felvétel: ") + choice.device,
                    true,
                    {},
                    choice,
                    std::move(lock)};
        }
        case PortChoice::Kind::Ppdev: {
            // A device named in the choice is opened without looking lptBase up; only a bare
            // "ppdev" needs the kernel to know a port there.
            if (!choice.device.empty()) {
                return openPpdev(calls, choice.device, lptBase, locking);
            }
            const auto known = kernelPortAt(calls, lptBase);
            if (!known) {
                return unavailable(
                    {port::PortFault::DeviceMissing, noPortAtMessage(calls, lptBase)});
            }
            return openPpdev(calls, known->device, lptBase, locking);
        }
        case PortChoice::Kind::Auto:
            break;
    }
    const auto known = kernelPortAt(calls, lptBase);
    // With no known port at the address, Auto runs simulated and reports no failure, where an
    // explicit "ppdev" gives DeviceMissing.
    if (!known) {
        return simulated();
    }
    PortSelection selection = openPpdev(calls, known->device, lptBase, locking);
    // A known port that cannot be opened is still reported, with a sentence added that the program
    // runs on a simulated port meanwhile. openPpdev returns a null port only through unavailable,
    // so `failure` is set here.
    if (!selection.port) {
        selection.failure->message +=
            i18n::translate("Quellar", " Addig a program szimulált porton fut.");
        return simulated(std::move(selection.failure));
    }
    return selection;
}

}  // namespace quellar::port_survey
