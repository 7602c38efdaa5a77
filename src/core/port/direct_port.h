#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/port/port.h"
#include "core/port/port_faults.h"
#include "core/port/port_open_result.h"
#include "core/port/system_calls.h"

namespace quellar::port {

// A parallel port driven by the x86 port instructions themselves, for kernels without ppdev. It
// bypasses every driver and needs CAP_SYS_RAWIO, so it is used only when the operator chooses
// it, and only at an address where a parallel port is (direct_fence.h). Ports up to 0x3FF are
// opened with ioperm for just the three register addresses; ports above (PCIe cards) are beyond
// ioperm's reach and need the I/O privilege level instead.
//
// Like the ppdev port, it answers only at `base` (data) and base + 2 (control); other addresses
// drop writes, read 0xFF and are reported once.
class DirectPort final : public Port {
  public:
    static PortOpenResult<DirectPort> open(SystemCalls& calls, std::uint32_t base);
    ~DirectPort() override;
    DirectPort(const DirectPort&) = delete;
    DirectPort& operator=(const DirectPort&) = delete;

    std::uint8_t read(std::uint32_t address) override;
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<PortFailure> takeFailure() override;
    bool answersAt(std::uint32_t address) const override {
        return address == m_base || address == m_base + 2;
    }

    std::uint32_t base() const { return m_base; }

  private:
    DirectPort(SystemCalls& calls, std::uint32_t base);
    bool isRegister(std::uint32_t address);

    SystemCalls& m_calls;
    std::uint32_t m_base;
    PortFaults m_faults;
};

}  // namespace quellar::port
