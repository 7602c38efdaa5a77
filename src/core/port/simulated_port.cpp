/*
 * Keeps the registers in a map; reading with find adds no entry for an address never written.
 */
#include "core/port/simulated_port.h"

namespace quellar::port {

std::uint8_t SimulatedPort::read(std::uint32_t address) {
    const auto found = m_registers.find(address);
    return found == m_registers.end() ? 0 : found->second;
}

void SimulatedPort::write(std::uint32_t address, std::uint8_t value) {
    m_registers[address] = value;
}

}  // namespace quellar::port
