/*
 * Puts writes into a ring without a lock and counts its free slots.
 */
#include "core/trace/write_queue.h"

namespace quellar::trace {

bool WriteQueue::put(const port::PortWrite& write) {
    const std::size_t end = m_end.load(std::memory_order_relaxed);
    if (next(end) == m_begin.load(std::memory_order_acquire)) {
        return false;
    }
    m_slots[end] = write;
    // Stored after the slot is filled, so drain never reads one half written.
    m_end.store(next(end), std::memory_order_release);
    return true;
}

std::size_t WriteQueue::room() const {
    const std::size_t begin = m_begin.load(std::memory_order_acquire);
    const std::size_t end = m_end.load(std::memory_order_acquire);
    // When wrapped, 5 slots with begin 3 and end 1 give 1 + 5 - 3 = 3 used.
    const std::size_t used = end >= begin ? end - begin : end + m_slots.size() - begin;
    return m_slots.size() - 1 - used;
}

}  // namespace quellar::trace
