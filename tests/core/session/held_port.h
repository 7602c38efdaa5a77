// A simulated port whose chosen writes do not return until the test lets them go: a write that
// another program's claim holds up in the kernel, seen from the threads around it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

#include "core/port/port.h"
#include "core/port/simulated_port.h"
#include "event_log.h"

namespace quellar::session::testing {

class HeldPort final : public port::Port {
  public:
    // The writes held, counted from 1.
    explicit HeldPort(std::set<std::size_t> held) : m_held(std::move(held)) {}

    std::uint8_t read(std::uint32_t address) override {
        const std::lock_guard held(m_lock);
        return m_registers.read(address);
    }
    void write(std::uint32_t address, std::uint8_t value) override {
        std::unique_lock held(m_lock);
        const std::size_t number = ++m_writes;
        if (m_held.contains(number)) {
            m_holding = number;
            m_changed.notify_all();
            m_changed.wait(held, [this] { return m_holding == 0; });
        }
        m_registers.write(address, value);
    }

    // Waits, at most kPatience, until a write is held, and gives its number; 0: none came.
    std::size_t waitUntilHeld() {
        std::unique_lock held(m_lock);
        m_changed.wait_for(held, kPatience, [this] { return m_holding != 0; });
        return m_holding;
    }
    // The held write returns.
    void release() {
        const std::lock_guard held(m_lock);
        m_holding = 0;
        m_changed.notify_all();
    }
    // Every write goes through from now on: a test that stops early must not leave the
    // session's worker waiting at its end.
    void openAll() {
        const std::lock_guard held(m_lock);
        m_held.clear();
        m_holding = 0;
        m_changed.notify_all();
    }
    // Declared after the session, so that it opens the port before the session ends.
    struct OpenAtEnd {
        HeldPort& port;
        ~OpenAtEnd() { port.openAll(); }
    };

  private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::set<std::size_t> m_held;
    std::size_t m_writes = 0;
    std::size_t m_holding = 0;
    port::SimulatedPort m_registers;
};

}  // namespace quellar::session::testing
