#pragma once

// When each line of a register last changed, for the link to know whether its lines are quiet.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

#include "core/port/port.h"
#include "core/timing/clock.h"

namespace quellar::pclink {

// Passes every access to the port below and notes, for each address, the time (on
// Clock::sinceBoot) of the last write that changed each bit. The first write seen at an address
// counts as a change of all its bits: what the lines were before is not known. Not thread-safe:
// its user serialises the accesses, as for any port.
class LineHistory final : public port::Port {
  public:
    LineHistory(port::Port& inner, timing::Clock& clock) : m_inner(inner), m_clock(clock) {}

    std::uint8_t read(std::uint32_t address) override { return m_inner.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<port::PortFailure> takeFailure() override { return m_inner.takeFailure(); }
    bool answersAt(std::uint32_t address) const override { return m_inner.answersAt(address); }

    // The latest change of any of the bits `mask` at `address`; none when no write there has
    // been seen, so nothing is known of those lines.
    std::optional<std::chrono::nanoseconds> lastChange(std::uint32_t address,
                                                       std::uint8_t mask) const;

  private:
    struct Lines {
        std::uint8_t value = 0;
        std::array<std::chrono::nanoseconds, 8> changed{};
    };

    port::Port& m_inner;
    timing::Clock& m_clock;
    std::map<std::uint32_t, Lines> m_lines;
};

}  // namespace quellar::pclink
