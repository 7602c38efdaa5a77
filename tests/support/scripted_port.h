#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/port/port.h"
#include "core/port/simulated_port.h"

namespace quellar::testing {

// A simulated port that can run something on its next write, as an interruption or a pulled
// cable arriving while the board is being driven.
class ScriptedPort final : public port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_port.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        m_port.write(address, value);
        if (onNextWrite) {
            const auto run = std::move(onNextWrite);
            onNextWrite = nullptr;
            run();
        }
    }
    std::optional<port::PortFailure> takeFailure() override { return std::exchange(failure, {}); }

    // The next write fails with this message. Start-up idles the lines through the port, so a
    // test arms this after it.
    void failNextWrite(std::string message) {
        onNextWrite = [this, message = std::move(message)] {
            failure = port::PortFailure{port::PortFault::AccessFailed, message};
        };
    }

    std::function<void()> onNextWrite;
    std::optional<port::PortFailure> failure;  // reported once, at the next look

  private:
    port::SimulatedPort m_port;
};

}  // namespace quellar::testing
