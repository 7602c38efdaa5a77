// The lock that lets one program at a time drive a physical port or a port record.
#pragma once

#include <cstdint>
#include <string>

#include "core/port/port_open_result.h"

namespace quellar::port {

// Two programs on one port both write to it, and the second one's off commands land in the
// middle of the first one's messages; a second program that waits in the kernel's claim gets
// the port the moment the first dies, before that one's watchdog has switched the board off.
// So every program that drives a port first takes an exclusive flock on a file named after the
// port's base address, shared by every user of the machine, and keeps it for its whole run. The
// descriptor is handed to its watchdog across exec, so the lock goes only when both have ended:
// after the watchdog's off. The holder writes its process id into the file, so a second program
// can say who holds the port. ppdev and direct I/O at one address take the same lock.
class PortLock {
  public:
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // The lock of `path`, created readable and writable for every user when missing; without
    // waiting. A lock held elsewhere is told with the holder's process id.
    static PortOpenResult<PortLock> take(const std::string& path);

    // The open descriptor holding the lock (close-on-exec).
    int descriptor() const { return m_descriptor; }

  private:
    explicit PortLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};

// "<folder>/quellar-port-0x378.lock"; an empty folder (no lock folder known): empty.
std::string portLockPath(const std::string& folder, std::uint32_t base);
// The lock of a port record lies beside it: "<record>.lock".
std::string recordLockPath(const std::string& record);

}  // namespace quellar::port
