#include "core/pclink/pclink.h"

#include <utility>

#include "core/board/protocol.h"

namespace quellar::pclink {

namespace {

std::uint8_t withBit(std::uint8_t byte, std::uint8_t bit, bool level) {
    const std::uint8_t mask = board::bitMask(bit);
    return level ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

}  // namespace

PcLink::PcLink(port::Port& port, timing::Clock& clock, board::PinMap pins, DataAddress dataAddress,
               const LineHistory* history)
    : m_port(port),
      m_clock(clock),
      m_pins(pins),
      m_dataAddress(std::move(dataAddress)),
      m_history(history) {}

SendStatus PcLink::sendBit(bool value) {
    const std::optional<std::uint32_t> address = m_dataAddress ? m_dataAddress() : std::nullopt;
    if (!address) {
        return SendStatus::NoPortAddress;
    }
    const std::uint8_t data = withBit(m_port.read(*address), m_pins.LinkData, value);
    // Data set, clock raised, clock dropped.
    for (const std::uint8_t byte :
         {data, withBit(data, m_pins.LinkClock, true), withBit(data, m_pins.LinkClock, false)}) {
        writeAndHold(*address, byte);
        if (m_cut) {
            return SendStatus::Cut;
        }
    }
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
    m_cut.reset();
    const std::optional<std::uint32_t> address = m_dataAddress ? m_dataAddress() : std::nullopt;
    if (!address) {
        return SendStatus::NoPortAddress;
    }
    startFromIdle(*address);
    if (m_messageMark) {
        m_messageMark(true);
    }
    m_inMessage = true;
    m_lastWrite.reset();
    SendStatus status = SendStatus::Sent;
    for (std::size_t i = 0; i < bytes.size() && status == SendStatus::Sent; ++i) {
        m_byte = i;
        status = sendByte(bytes[i]);
        if (status == SendStatus::Sent && afterByte) {
            afterByte(i);
        }
    }
    m_inMessage = false;
    if (m_messageMark) {
        m_messageMark(false);
    }
    return status;
}

std::uint8_t PcLink::linkLines() const {
    return static_cast<std::uint8_t>(board::bitMask(m_pins.LinkData) |
                                     board::bitMask(m_pins.LinkClock));
}

void PcLink::startFromIdle(std::uint32_t address) {
    const std::uint8_t byte = m_port.read(address);
    const std::optional<std::chrono::nanoseconds> changed =
        m_history != nullptr ? m_history->lastChange(address, linkLines()) : std::nullopt;
    const bool quiet = changed && m_clock.sinceBoot() - *changed > board::kByteGap;
    if ((byte & board::bitMask(m_pins.LinkClock)) == 0 && quiet) {
        return;
    }
    // Dropping a high clock makes a falling edge, which a board that samples on it reads as a
    // bit: the hold that follows is a pause the board takes as the end, and drops that bit.
    m_port.write(address, static_cast<std::uint8_t>(byte & ~linkLines()));
    m_clock.sleepUntil(m_clock.now() + board::kIdleHold);
}

SendStatus PcLink::idle() {
    const std::optional<std::uint32_t> address = m_dataAddress ? m_dataAddress() : std::nullopt;
    if (!address) {
        return SendStatus::NoPortAddress;
    }
    m_port.write(*address, static_cast<std::uint8_t>(m_port.read(*address) & ~linkLines()));
    return SendStatus::Sent;
}

void PcLink::writeAndHold(std::uint32_t address, std::uint8_t value) {
    m_port.write(address, value);
    if (m_inMessage) {
        // Only now are the lines at their new level: a write that waited (a stopped process, a
        // suspend, a driver that blocks) counts as part of the pause before it.
        const std::chrono::nanoseconds written = m_clock.sinceBoot();
        if (m_lastWrite && written - *m_lastWrite > board::kByteGap) {
            m_cut = MessageCut{m_byte, written - *m_lastWrite};
        }
        m_lastWrite = written;
    }
    m_clock.sleepUntil(m_clock.now() + board::kPhase);
}

}  // namespace quellar::pclink
