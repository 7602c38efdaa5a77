#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "core/port/port_write.h"

namespace quellar::trace {

// Port writes handed from the thread that makes them to the one that files them, through room
// set aside beforehand, so that a timing thread neither allocates, waits nor touches a file. One
// thread puts at a time (the port's lock hands that role from thread to thread), one takes.
class WriteQueue {
  public:
    explicit WriteQueue(std::size_t capacity) : m_slots(capacity + 1) {}

    // False, and nothing kept, when the queue is full.
    bool put(const port::PortWrite& write);
    std::size_t room() const;
    // Hands every write put so far to `take`, oldest first; on the taking thread.
    template <typename Take>
    void drain(Take&& take) {
        const std::size_t end = m_end.load(std::memory_order_acquire);
        std::size_t begin = m_begin.load(std::memory_order_relaxed);
        for (; begin != end; begin = next(begin)) {
            take(m_slots[begin]);
        }
        m_begin.store(begin, std::memory_order_release);
    }
    // Room for `writes`, draining and then growing if it is short: only while nobody puts.
    template <typename Take>
    void reserve(std::size_t writes, Take&& take) {
        if (room() >= writes) {
            return;
        }
        drain(take);
        if (room() < writes) {
            m_slots.assign(writes + 1, {});
            m_begin.store(0, std::memory_order_relaxed);
            m_end.store(0, std::memory_order_relaxed);
        }
    }

  private:
    std::size_t next(std::size_t index) const {
        return index + 1 == m_slots.size() ? 0 : index + 1;
    }

    std::vector<port::PortWrite> m_slots;  // one slot stays free, to tell full from empty
    std::atomic<std::size_t> m_begin = 0;
    std::atomic<std::size_t> m_end = 0;
};

}  // namespace quellar::trace
