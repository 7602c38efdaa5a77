/*
 * Forwards a write first and notes its address afterwards, under a lock shared with addresses().
 */
#include "core/port/written_addresses.h"

namespace quellar::port {

void WrittenAddresses::write(std::uint32_t address, std::uint8_t value) {
    m_inner.write(address, value);
    if (!m_inner.answersAt(address)) {
        return;
    }
    bool added = false;
    {
        const std::lock_guard held(m_lock);
        added = m_written.insert(address).second;
    }
    // Called with the lock released, so the callback may itself call addresses().
    if (added && m_onNewAddress) {
        m_onNewAddress();
    }
}

std::set<std::uint32_t> WrittenAddresses::addresses() const {
    const std::lock_guard held(m_lock);
    return m_written;
}

}  // namespace quellar::port
