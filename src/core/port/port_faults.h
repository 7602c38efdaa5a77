#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

namespace quellar::port {

// The kinds of port failure: why a back-end could not be opened, and what went wrong on it
// during operation. The tool's exit status comes from the kind; the operator reads the message.
enum class PortFault {
    // Opening.
    NoAddress,         // no LPT port address is selected
    NotAnIoAddress,    // the address lies beyond the x86 I/O space
    Fenced,            // the direct port refuses an address where no parallel port is known
    AccessNotGranted,  // the system refused the direct port access (permission, lockdown)
    DeviceMissing,     // the ppdev device does not exist, or no port sits at the address
    NoPermission,      // the user may not open the ppdev device
    NoParallelPort,    // the device is no usable parallel port
    Busy,              // another driver or program holds the port
    Locked,            // another copy of this program holds the port's lock, or it cannot be taken
    CannotOpen,        // the device could not be opened for another reason
    RecordUnwritable,  // the port's record file cannot be written
    // Operation.
    UnknownAddress,  // an access to an address that is neither the data nor the control register
    AccessFailed,    // the system refused a register access, or the record file a write
};

// A port failure of a kind, told to the operator with the step that fixes it.
struct PortFailure {
    PortFault fault;
    std::string message;
};

// The failures of one port, kept until the operator has been told, and told once per kind so
// that a fault repeated on every pulse does not flood the window.
class PortFaults {
  public:
    // Returns whether this is the first fault of its kind.
    bool report(PortFault fault, std::string message);
    std::optional<PortFailure> take();

  private:
    std::set<PortFault> m_reported;
    std::deque<PortFailure> m_pending;
};

}  // namespace quellar::port
