#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quellar::port {

// The operating-system calls the port back-ends, the port discovery and the watchdog's claim
// make, behind one seam so that tests can replace them, failures included. Paths are the system's
// own ("/dev/parport0", "/proc/sys/dev/parport"); failures come back as negative errno values.
class SystemCalls {
  public:
    virtual ~SystemCalls() = default;

    // Opens a device node for reading and writing; the descriptor, or -errno.
    virtual int openDevice(const std::string& path) = 0;
    virtual int close(int descriptor) = 0;
    // 0 or -errno.
    virtual int ioctl(int descriptor, unsigned long request, void* argument) = 0;

    // x86 port I/O permission for `count` ports from `from` (0 or -errno; -ENOSYS on processors
    // without port I/O and on kernels built without ioperm and iopl).
    virtual int ioperm(unsigned long from, unsigned long count, bool enable) = 0;
    // The I/O privilege level, which reaches the ports above 0x3FF that ioperm cannot.
    virtual int iopl(int level) = 0;
    virtual std::uint8_t inb(std::uint16_t address) = 0;
    virtual void outb(std::uint8_t value, std::uint16_t address) = 0;

    // The whole content of a (proc) file, or nothing when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // The entry names of a directory, sorted; empty when it does not exist.
    virtual std::vector<std::string> listDirectory(const std::string& path) = 0;

    // Arms the process's real-time timer to raise SIGALRM `first` from now and then every
    // `every` (zero: once); a zero `first` disarms it. 0 or -errno.
    virtual int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) = 0;

    // The folder of the port locks (port_lock.h), the same for every user of the machine; empty
    // where ports are imagined and nobody else can drive them, so nothing is locked.
    virtual std::string lockFolder() { return {}; }
};

// The real calls. Paths are taken below `root`, so that a test can lay out a fake /proc and /dev
// tree in a temporary folder; the empty root is the real system.
class RealSystemCalls final : public SystemCalls {
  public:
    explicit RealSystemCalls(std::string root = {});

    int openDevice(const std::string& path) override;
    int close(int descriptor) override;
    int ioctl(int descriptor, unsigned long request, void* argument) override;
    int ioperm(unsigned long from, unsigned long count, bool enable) override;
    int iopl(int level) override;
    std::uint8_t inb(std::uint16_t address) override;
    void outb(std::uint8_t value, std::uint16_t address) override;
    std::optional<std::string> readFile(const std::string& path) override;
    std::vector<std::string> listDirectory(const std::string& path) override;
    int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) override;
    // /run/lock, or /tmp where /run/lock is missing or not writable; below the root when one is
    // given (nothing when the root has neither).
    std::string lockFolder() override;

  private:
    std::string m_root;
};

// The process-wide calls on the real system.
SystemCalls& systemCalls();

}  // namespace quellar::port
