#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/port/ppdev_requests.h"
#include "core/port/system_calls.h"

namespace quellar::testing {

// A machine laid out in a fresh temporary folder that stands for /: the files of /proc and the
// nodes of /dev are plain files below it, read through the real calls. What only a kernel can do
// is played: a node whose mode lets nobody write stands for one this user may not open (so the
// test does not depend on who runs it), a claim on a node that opened succeeds, and the port
// permission is granted or refused as set. The folder goes with the object.
class TreeSystemCalls final : public port::SystemCalls {
  public:
    struct Ioperm {
        unsigned long from;
        unsigned long count;
        bool enable;
        bool operator==(const Ioperm&) const = default;
    };

    TreeSystemCalls() : m_root(makeRoot()), m_files(m_root.string()) {}
    ~TreeSystemCalls() override { std::filesystem::remove_all(m_root); }
    TreeSystemCalls(const TreeSystemCalls&) = delete;
    TreeSystemCalls& operator=(const TreeSystemCalls&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    void write(const std::string& path, const std::string& content) {
        const std::filesystem::path file = m_root / path.substr(1);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content;
    }

    // /proc/sys/dev/parport/parportN with its base address and the driver that has it claimed,
    // and the ppdev node /dev/parportN unless `node` is false; a node without `writable` cannot
    // be opened by this user.
    void addKernelPort(unsigned number, std::uint32_t base, const std::string& active = "none",
                       bool node = true, bool writable = true) {
        const std::string name = "parport" + std::to_string(number);
        write("/proc/sys/dev/parport/" + name + "/base-addr",
              std::to_string(base) + "\t" + std::to_string(base + 0x400) + "\n");
        write("/proc/sys/dev/parport/" + name + "/devices/active", active + "\n");
        if (node) {
            write("/dev/" + name, "");
            if (!writable) {
                std::filesystem::permissions(
                    m_root / "dev" / name,
                    std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
            }
        }
    }

    void addUsbPrinter(unsigned number) { write("/dev/usb/lp" + std::to_string(number), ""); }

    int iopermError = 0;  // errno of every ioperm call, 0 to grant
    std::vector<Ioperm> ioperms;
    std::vector<std::string> opened;

    int openDevice(const std::string& path) override {
        opened.push_back(path);
        struct stat status {};
        if (::stat((m_root.string() + path).c_str(), &status) == 0 &&
            (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return -EACCES;
        }
        return m_files.openDevice(path);
    }
    int close(int descriptor) override { return m_files.close(descriptor); }
    int ioctl(int, unsigned long request, void* argument) override {
        auto* byte = static_cast<std::uint8_t*>(argument);
        if (request == PPWDATA || request == PPWCONTROL) {
            (request == PPWDATA ? m_data : m_control) = *byte;
        } else if (request == PPRDATA || request == PPRCONTROL) {
            *byte = request == PPRDATA ? m_data : m_control;
        }
        return 0;
    }
    int ioperm(unsigned long from, unsigned long count, bool enable) override {
        ioperms.push_back({from, count, enable});
        return -iopermError;
    }
    int iopl(int) override { return -iopermError; }
    std::uint8_t inb(std::uint16_t) override { return 0xFF; }
    void outb(std::uint8_t, std::uint16_t) override {}
    std::optional<std::string> readFile(const std::string& path) override {
        return m_files.readFile(path);
    }
    std::vector<std::string> listDirectory(const std::string& path) override {
        return m_files.listDirectory(path);
    }
    // A claim here never waits, so there is nothing for the signal to cut.
    int setAlarm(std::chrono::microseconds, std::chrono::microseconds) override { return 0; }

  private:
    static std::filesystem::path makeRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quellar-tree-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        }
        return pattern;
    }

    std::filesystem::path m_root;
    port::RealSystemCalls m_files;
    std::uint8_t m_data = 0;
    std::uint8_t m_control = 0;
};

}  // namespace quellar::testing
