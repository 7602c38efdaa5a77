#pragma once

#include <cstdint>
#include <map>

#include "core/port/port.h"

namespace quellar::port {

// A port without hardware: every address is a register in memory, so that the program works on
// a machine without a parallel port. A read returns the last byte written to that address, 0
// before the first write.
class SimulatedPort final : public Port {
  public:
    std::uint8_t read(std::uint32_t address) override;
    void write(std::uint32_t address, std::uint8_t value) override;

  private:
    std::map<std::uint32_t, std::uint8_t> m_registers;
};

}  // namespace quellar::port
