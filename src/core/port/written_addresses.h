// A port that keeps the addresses it has written to, so that every energised board gets its off.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

#include "core/port/port.h"

namespace quellar::port {

// Passes every access to the port below and keeps the set of addresses whose writes the port
// took (Port::answersAt), so that the end of a run can switch off every board that received
// something, not only the one at the address selected last. `onNewAddress` is called on the
// writing thread when an address joins the set. Not thread-safe: its user serialises the
// accesses, as for any port.
class WrittenAddresses final : public Port {
  public:
    explicit WrittenAddresses(Port& inner, std::function<void()> onNewAddress = {})
        : m_inner(inner), m_onNewAddress(std::move(onNewAddress)) {}

    std::uint8_t read(std::uint32_t address) override { return m_inner.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<PortFailure> takeFailure() override { return m_inner.takeFailure(); }
    bool answersAt(std::uint32_t address) const override { return m_inner.answersAt(address); }

    std::set<std::uint32_t> addresses() const;

  private:
    Port& m_inner;
    std::function<void()> m_onNewAddress;
    mutable std::mutex m_lock;
    std::set<std::uint32_t> m_written;
};

}  // namespace quellar::port
