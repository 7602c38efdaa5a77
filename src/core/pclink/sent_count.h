#pragma once

#include <atomic>
#include <cstddef>

namespace quellar::pclink {

// How far a transfer on a timing thread has come, for another thread to show. The timing thread
// only stores a number: no allocation, no lock, no waiting for the thread that shows it.
class SentCount {
  public:
    struct Seen {
        std::size_t bytes;
        bool finished;  // no more bytes will follow
    };

    void byteSent(std::size_t index) { m_bytes.store(index + 1, std::memory_order_release); }
    void finish() { m_finished.store(true, std::memory_order_release); }

    Seen read() const {
        // The flag first: once it is set, the count read after it is final.
        const bool finished = m_finished.load(std::memory_order_acquire);
        return {m_bytes.load(std::memory_order_acquire), finished};
    }

  private:
    std::atomic<std::size_t> m_bytes{0};
    std::atomic<bool> m_finished{false};
};

}  // namespace quellar::pclink
