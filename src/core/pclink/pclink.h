#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "core/board/pin_map.h"
#include "core/pclink/line_history.h"
#include "core/port/port.h"
#include "core/timing/clock.h"

namespace quellar::pclink {

enum class SendStatus {
    Sent,
    // No data-register address was selected: nothing was written.
    NoPortAddress,
    // A pause inside the message was longer than the board waits for the next bit: the board
    // took it as the message's end and dropped what it had. Nothing was sent after the pause.
    Cut,
};

// Where a message was cut: the byte (counted from 0) in which the pause fell, and how long it
// was.
struct MessageCut {
    std::size_t byte = 0;
    std::chrono::nanoseconds pause{};
};

// What a message's send gave: its status and, for a cut message, where it was cut.
struct Sent {
    SendStatus status = SendStatus::Sent;
    std::optional<MessageCut> cut;
};

// Every bit is three writes, so a byte is this many.
inline constexpr std::size_t kWritesPerByte = 24;

// The PC side of PC-Link: a one-way synchronous serial line on two data-register bits. Each bit
// is three writes (data set, clock raised, clock dropped), each held for at least 1 ms, least
// significant bit first; all other data-register bits keep the level read before the bit.
//
// Every message starts from idle lines, so that the board reads its first bit whichever clock
// edge it samples on: unless the clock line is low and neither link line changed within
// board::kByteGap, the lines are idled first and held for board::kIdleHold. What is known of the
// lines comes from the port's LineHistory; without one nothing is known and the lines are always
// idled first.
class PcLink {
  public:
    // Yields the data-register address of the selected port, or none without a selection. It is
    // asked anew for every bit, as the operator's port choice is.
    using DataAddress = std::function<std::optional<std::uint32_t>()>;
    using AfterByte = std::function<void(std::size_t index)>;
    // Told that a message begins (true) just before its first write, and that it has ended
    // (false) once the hold of its last write has run out: for a trace that shows the messages.
    using MessageMark = std::function<void(bool sending)>;

    PcLink(port::Port& port, timing::Clock& clock, board::PinMap pins, DataAddress dataAddress,
           const LineHistory* history = nullptr);

    // A new board revision takes effect from the next bit on.
    void setPinMap(const board::PinMap& pins) { m_pins = pins; }
    void setMessageMark(MessageMark mark) { m_messageMark = std::move(mark); }

    [[nodiscard]] SendStatus sendBit(bool value);
    [[nodiscard]] SendStatus sendByte(std::uint8_t value);
    // Sends the bytes in order, as one message from idle lines, and calls `afterByte` with the
    // index of each byte once it is out, so a window can move its progress bar and repaint.
    // Stops at the first refused bit, and at a pause inside the message longer than
    // board::kByteGap (measured on Clock::sinceBoot, which counts a suspend too): cut() then
    // tells where.
    [[nodiscard]] SendStatus send(std::span<const std::uint8_t> bytes,
                                  const AfterByte& afterByte = {});
    // Where the last send() was cut; none when it was not.
    std::optional<MessageCut> cut() const { return m_cut; }
    // Drops the data and the clock line with a single write and no hold time.
    [[nodiscard]] SendStatus idle();

  private:
    // The data and the clock line's bits of the data register.
    std::uint8_t linkLines() const;
    // Idles the lines and holds them, unless they are idle and quiet already.
    void startFromIdle(std::uint32_t address);
    // Writes and holds the level for 1 ms from the moment the write returned, whatever the
    // sleeps before it overslept: the board samples on the clock edges.
    void writeAndHold(std::uint32_t address, std::uint8_t value);

    port::Port& m_port;
    timing::Clock& m_clock;
    board::PinMap m_pins;
    DataAddress m_dataAddress;
    MessageMark m_messageMark;
    const LineHistory* m_history;
    // While a message is sent: the byte under way and when the last write returned.
    bool m_inMessage = false;
    std::size_t m_byte = 0;
    std::optional<std::chrono::nanoseconds> m_lastWrite;
    std::optional<MessageCut> m_cut;
};

}  // namespace quellar::pclink
