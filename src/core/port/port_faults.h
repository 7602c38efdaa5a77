#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

namespace quellar::port {

// What went wrong on a hardware port during operation.
enum class PortFault {
    UnknownAddress,  // an access to an address that is neither the data nor the control register
    AccessFailed,    // the system refused a register access
};

// The failures of one port, kept until the operator has been told, and told once per kind so
// that a fault repeated on every pulse does not flood the window.
class PortFaults {
  public:
    // Returns whether this is the first fault of its kind.
    bool report(PortFault fault, std::string message);
    std::optional<std::string> take();

  private:
    std::set<PortFault> m_reported;
    std::deque<std::string> m_pending;
};

}  // namespace quellar::port
