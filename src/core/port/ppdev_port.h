#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/port/port.h"
#include "core/port/port_faults.h"
#include "core/port/port_open_result.h"
#include "core/port/system_calls.h"

namespace quellar::port {

// A parallel port through the kernel's ppdev device (/dev/parportN): needs no privilege beyond
// the group lp and works beside the printer driver. The port is claimed when opened and stays
// claimed until the object is destroyed, so no other driver drives its lines meanwhile. Right
// after the claim the spindle relay is switched off: the kernel's claim writes a control byte of
// its own, which would pull the relay in.
//
// The data register answers at `base`, the control register at base + 2. Other addresses are
// not registers of this port: a write there is dropped, a read gives 0xFF (what an address that
// nothing decodes reads as), and the first such access is reported. After a register access that
// the system refuses, the failure is reported once and the port does nothing from then on.
class PpdevPort final : public Port {
  public:
    static PortOpenResult<PpdevPort> open(SystemCalls& calls, const std::string& device,
                                          std::uint32_t base);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    std::uint8_t read(std::uint32_t address) override;
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<PortFailure> takeFailure() override;
    bool answersAt(std::uint32_t address) const override {
        return address == m_base || address == m_base + 2;
    }

    const std::string& device() const { return m_device; }
    std::uint32_t base() const { return m_base; }

  private:
    PpdevPort(SystemCalls& calls, std::string device, std::uint32_t base, int descriptor);
    // Sets the relay bit of the control byte the claim left to its off level; the failure when
    // the register could not be read or written.
    std::optional<PortFailure> switchRelayOff();
    // Runs one register ioctl; false once the port has failed.
    bool transfer(unsigned long request, std::uint8_t& value);
    void reportUnknownAddress(std::uint32_t address);

    SystemCalls& m_calls;
    std::string m_device;
    std::uint32_t m_base;
    int m_descriptor;
    bool m_failed = false;
    PortFaults m_faults;
};

}  // namespace quellar::port
