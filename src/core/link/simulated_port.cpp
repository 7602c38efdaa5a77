/*
 * Keeps the last value written to each address; reading an address without an entry gives 0 and
 * adds none.
 */
#include "link/simulated_port.h"

namespace quellar::link {

std::uint8_t SimulatedPort::read(std::uint32_t address) {
    const auto found = registers_.find(address);
    return found == registers_.end() ? 0 : found->second;
}

void SimulatedPort::write(std::uint32_t address, std::uint8_t value) {
    registers_[address] = value;
}

}  // namespace quellar::link
