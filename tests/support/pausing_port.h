// A simulated port on which the process pauses once, before a given write: a stopped process, a
// suspend or a scheduler stall in the middle of a PC-Link message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/port/port.h"
#include "core/port/simulated_port.h"

namespace quellar::testing {

class PausingPort final : public port::Port {
  public:
    PausingPort() = default;
    PausingPort(std::size_t writes, std::function<void()> pause) { pauseAfter(writes, pause); }

    // `pause` runs (advancing a fake clock) once `writes` more writes have been made, just
    // before the next one. Armed before the writer's thread starts.
    void pauseAfter(std::size_t writes, std::function<void()> pause) {
        m_left = writes;
        m_pause = std::move(pause);
    }

    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        if (m_pause && m_left-- == 0) {
            std::exchange(m_pause, nullptr)();
        }
        m_registers.write(address, value);
    }

  private:
    std::size_t m_left = 0;
    std::function<void()> m_pause;
    port::SimulatedPort m_registers;
};

}  // namespace quellar::testing
