/*
 * Starts the spinning threads in the constructor and ends them in the destructor, which joins each
 * one before the flag they read goes away.
 */
#include "core/timing_check/busy_load.h"

namespace quellar::timing_check {

BusyLoad::BusyLoad(int threads) {
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] {
            volatile unsigned long spin = 0;
            while (!m_stop.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
}

BusyLoad::~BusyLoad() {
    m_stop = true;
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

}  // namespace quellar::timing_check
