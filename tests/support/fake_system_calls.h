/*
 * Stands in for the operating system behind the port code, with plain public maps and fields as
 * the machine's whole state. A test fills these in first, directly or through the two add helpers,
 * then runs the code under test and compares the logs. Calls that open, close or change something
 * are logged before their outcome is decided, so failed attempts show up too. Errors are stored as
 * positive errno values and come back negated. The inb, readFile, listDirectory and lockFolder
 * calls leave no log entry.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/port/ppdev_requests.h"
#include "core/port/system_calls.h"

namespace quellar::port::fakes {

// System calls against an imagined machine: device nodes that open or fail with a chosen errno,
// ppdev registers, x86 ports, and files and directories. Every call is logged.
class FakeSystemCalls final : public SystemCalls {
  public:
    // The defaulted equality here and in the records below lets a test compare a whole log with an
    // expected list.
    struct Ioctl {
        int descriptor;
        unsigned long request;
        std::uint8_t value;  // the byte handed in by a register write, else 0
        bool operator==(const Ioctl&) const = default;
    };
    struct Ioperm {
        unsigned long from;
        unsigned long count;
        bool enable;
        bool operator==(const Ioperm&) const = default;
    };
    struct Outb {
        std::uint16_t address;
        std::uint8_t value;
        bool operator==(const Outb&) const = default;
    };
    struct Alarm {
        std::chrono::microseconds first;
        std::chrono::microseconds every;
        bool operator==(const Alarm&) const = default;
    };

    // --- the imagined machine ---
    std::map<std::string, int> openErrors;     // device -> errno; a device not listed opens
    // A listed request fails on every descriptor until the test takes the entry out again.
    std::map<unsigned long, int> ioctlErrors;  // request -> errno for every such call
    // One pair of registers serves all descriptors, and it is separate from ioPorts: an outb to a
    // port address does not change it.
    std::uint8_t dataRegister = 0;
    std::uint8_t controlRegister = 0;
    // Zero means success here and for iopl, since the negated zero is returned as it is.
    int iopermError = 0;
    int ioplError = 0;
    std::map<std::uint16_t, std::uint8_t> ioPorts;
    std::map<std::string, std::string> files;
    std::map<std::string, std::vector<std::string>> directories;
    std::string locks;  // the folder of the port locks; empty: nothing is locked

    // --- what was called ---
    std::vector<std::string> opened;
    std::vector<int> closed;
    std::vector<Ioctl> ioctls;
    std::vector<Ioperm> ioperms;
    std::vector<int> iopls;
    std::vector<Outb> outbs;
    std::vector<Alarm> alarms;

    // Lays out /proc/sys/dev/parport/parportN with its base address and the driver that has it
    // claimed.
    void addKernelPort(unsigned number, std::uint32_t base, const std::string& active = "none") {
        const std::string directory = "/proc/sys/dev/parport/parport" + std::to_string(number);
        directories["/proc/sys/dev/parport"].push_back("parport" + std::to_string(number));
        // Both numbers are decimal with a tab between them: base 0x378 gives "888", a tab and
        // "1912".
        files[directory + "/base-addr"] =
            std::to_string(base) + "\t" + std::to_string(base + 0x400) + "\n";
        files[directory + "/devices/active"] = active + "\n";
    }

    // Lays out /sys/bus/pci/devices/SLOT with its class code and its resource file (one line
    // "start end flags" per window).
    void addPciDevice(const std::string& slot, unsigned classCode, const std::string& resource) {
        const std::string directory = "/sys/bus/pci/devices/" + slot;
        // Only the parent folder gets a listing; the device's own two files are found by their
        // full path, not by listing its folder.
        directories["/sys/bus/pci/devices"].push_back(slot);
        char code[16];
        // Pads to six hex digits, so 0x70103 becomes "0x070103"; even eight digits fit the buffer
        // with the newline and terminator.
        std::snprintf(code, sizeof code, "0x%06x\n", classCode);
        files[directory + "/class"] = code;
        files[directory + "/resource"] = resource;
    }

    std::vector<unsigned long> ioctlRequests() const {
        std::vector<unsigned long> requests;
        for (const Ioctl& call : ioctls) {
            requests.push_back(call.request);
        }
        return requests;
    }

    int openDevice(const std::string& path) override {
        opened.push_back(path);
        const auto error = openErrors.find(path);
        if (error != openErrors.end()) {
            return -error->second;
        }
        // Numbers count up from 3, above the standard streams, and are not reused after a close,
        // so the logs tell two openings of one device apart. A failed open uses up no number.
        return m_nextDescriptor++;
    }

    int close(int descriptor) override {
        closed.push_back(descriptor);
        return 0;
    }

    int ioctl(int descriptor, unsigned long request, void* argument) override {
        auto* byte = static_cast<std::uint8_t*>(argument);
        const bool writes = request == PPWDATA || request == PPWCONTROL;
        // Only the two register writes have their argument read at this point; for other requests
        // it may be null or point to something other than a byte.
        ioctls.push_back({descriptor, request, writes ? *byte : std::uint8_t{0}});
        // Checked before the registers are touched, so a failing write is logged but leaves the
        // old value, and a failing read leaves the caller's byte alone.
        const auto error = ioctlErrors.find(request);
        if (error != ioctlErrors.end()) {
            return -error->second;
        }
        if (request == PPWDATA) {
            dataRegister = *byte;
        } else if (request == PPWCONTROL) {
            controlRegister = *byte;
        } else if (request == PPRDATA) {
            *byte = dataRegister;
        } else if (request == PPRCONTROL) {
            *byte = controlRegister;
        }
        // Requests other than the four register ones change nothing and succeed unless an error is
        // listed for them.
        return 0;
    }

    int ioperm(unsigned long from, unsigned long count, bool enable) override {
        ioperms.push_back({from, count, enable});
        return -iopermError;
    }

    int iopl(int level) override {
        iopls.push_back(level);
        return -ioplError;
    }

    // An address never written or preset reads as 0, and the lookup adds it to ioPorts with that
    // value.
    std::uint8_t inb(std::uint16_t address) override { return ioPorts[address]; }

    void outb(std::uint8_t value, std::uint16_t address) override {
        // The record holds the address first, the reverse of the parameter order.
        outbs.push_back({address, value});
        ioPorts[address] = value;
    }

    std::optional<std::string> readFile(const std::string& path) override {
        const auto file = files.find(path);
        if (file == files.end()) {
            // A missing file gives no value, while a file with empty contents gives an empty
            // string.
            return std::nullopt;
        }
        return file->second;
    }

    std::vector<std::string> listDirectory(const std::string& path) override {
        const auto directory = directories.find(path);
        // A folder that is not listed looks the same as an empty one.
        return directory == directories.end() ? std::vector<std::string>{} : directory->second;
    }
    int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) override {
        // The alarm is only recorded; no signal is ever raised from here.
        alarms.push_back({first, every});
        return 0;
    }
    std::string lockFolder() override { return locks; }

  private:
    int m_nextDescriptor = 3;
};

}  // namespace quellar::port::fakes
