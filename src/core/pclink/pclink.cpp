#include "core/pclink/pclink.h"

#include <chrono>
#include <utility>

namespace quellar::pclink {

namespace {

std::uint8_t bitMask(std::uint8_t bit) {
    return bit < 8 ? static_cast<std::uint8_t>(1U << bit) : std::uint8_t{0};
}

std::uint8_t withBit(std::uint8_t byte, std::uint8_t bit, bool level) {
    const std::uint8_t mask = bitMask(bit);
    return level ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

}  // namespace

PcLink::PcLink(port::Port& port, timing::Clock& clock, board::PinMap pins, DataAddress dataAddress)
    : m_port(port), m_clock(clock), m_pins(pins), m_dataAddress(std::move(dataAddress)) {}

SendStatus PcLink::sendBit(bool value) {
    const std::optional<std::uint32_t> address = m_dataAddress ? m_dataAddress() : std::nullopt;
    if (!address) {
        return SendStatus::NoPortAddress;
    }
    std::uint8_t byte = withBit(m_port.read(*address), m_pins.LinkData, value);
    writeAndHold(*address, byte);
    byte = withBit(byte, m_pins.LinkClock, true);
    writeAndHold(*address, byte);
    byte = withBit(byte, m_pins.LinkClock, false);
    writeAndHold(*address, byte);
    return SendStatus::Sent;
}

SendStatus PcLink::sendByte(std::uint8_t value) {
    for (int i = 0; i < 8; ++i) {
        if (const SendStatus status = sendBit(((value >> i) & 1) != 0);
            status != SendStatus::Sent) {
            return status;
        }
    }
    return SendStatus::Sent;
}

SendStatus PcLink::send(std::span<const std::uint8_t> bytes, const AfterByte& afterByte) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (const SendStatus status = sendByte(bytes[i]); status != SendStatus::Sent) {
            return status;
        }
        if (afterByte) {
            afterByte(i);
        }
    }
    return SendStatus::Sent;
}

SendStatus PcLink::idle() {
    const std::optional<std::uint32_t> address = m_dataAddress ? m_dataAddress() : std::nullopt;
    if (!address) {
        return SendStatus::NoPortAddress;
    }
    std::uint8_t byte = withBit(m_port.read(*address), m_pins.LinkData, false);
    byte = withBit(byte, m_pins.LinkClock, false);
    m_port.write(*address, byte);
    return SendStatus::Sent;
}

void PcLink::writeAndHold(std::uint32_t address, std::uint8_t value) {
    m_port.write(address, value);
    m_clock.sleepUntil(m_clock.now() + kPhase);
}

}  // namespace quellar::pclink
