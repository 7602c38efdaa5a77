/*
 * Decodes recorded port writes into bursts of bytes and compares them with what was meant.
 * `readWire` tracks the two link lines, splits their changes at long pauses and feeds each clock
 * edge to one of two collectors. The search functions then pick a burst that carries bytes, and
 * `readOnBothEdges` judges it, using the stream operators for its failure text.
 */
#include "wire_reader.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>

#include "core/board/protocol.h"

namespace quellar::testing {

namespace {

// The bits of one edge's sampling, gathered into bytes least significant bit first.
class BitCollector {
  public:
    // Levels 0, 1, 1, 1, 0, 1, 1, 0 in that order set bits 1, 2, 3, 5 and 6, which gives the byte
    // 110.
    void add(bool level) {
        if (level) {
            m_partial = static_cast<std::uint8_t>(m_partial | (1U << m_count));
        }
        // Never reset with the byte: after 19 edges there are two whole bytes and three bits left
        // over, and this still says 19.
        ++m_edges;
        if (++m_count == 8) {
            m_bytes.push_back(m_partial);
            m_partial = 0;
            m_count = 0;
        }
    }
    std::size_t edges() const { return m_edges; }
    // The whole bytes; the partial one is the board's to drop.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

  private:
    std::vector<std::uint8_t> m_bytes;
    std::uint8_t m_partial = 0;
    unsigned m_count = 0;
    std::size_t m_edges = 0;
};

bool levelOf(std::uint8_t value, std::uint8_t bit) {
    return ((value >> bit) & 1U) != 0;
}

}  // namespace

std::vector<WireMessage> readWire(std::span<const port::PortWrite> writes,
                                  std::uint32_t dataAddress, LinkBits bits, std::uint8_t before) {
    std::vector<WireMessage> messages;
    // The starting level decides whether the first write is an edge. With data on bit 5, clock on
    // bit 7 and `before` 0, a first write of 0xA0 is a rising edge that samples 1, while 0x80
    // samples 0.
    bool data = levelOf(before, bits.data);
    bool clock = levelOf(before, bits.clock);
    std::optional<std::chrono::nanoseconds> lastChange;
    WireMessage current;
    BitCollector rising;
    BitCollector falling;
    const auto close = [&] {
        current.rising = rising.bytes();
        current.falling = falling.bytes();
        current.risingEdges = rising.edges();
        current.fallingEdges = falling.edges();
        messages.push_back(current);
        // Fresh collectors keep leftover bits of this burst from shifting the bytes of the next.
        rising = {};
        falling = {};
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const port::PortWrite& write = writes[i];
        if (write.address != dataAddress) {
            continue;
        }
        const bool newData = levelOf(write.value, bits.data);
        const bool newClock = levelOf(write.value, bits.clock);
        if (newData == data && newClock == clock) {
            continue;
        }
        // A pause of exactly `kByteGap` still belongs to the burst. The very first change opens a
        // burst with nothing to close.
        if (!lastChange || write.time - *lastChange > board::kByteGap) {
            if (lastChange) {
                close();
            }
            current = WireMessage{};
            // Counts all writes, those to other addresses included, so it can be compared with a
            // position in the recorded list.
            current.firstWrite = i;
        }
        current.lastWrite = i;
        // A change of the data line alone also restarts the pause, though it samples no bit.
        lastChange = write.time;
        if (newClock != clock) {
            (newClock ? rising : falling).add(newData);
        }
        data = newData;
        clock = newClock;
    }
    // The last burst has no later change to end it, so it is closed here; with no changes at all
    // the list stays empty.
    if (lastChange) {
        close();
    }
    return messages;
}

// The pointer leads into the caller's `messages` and is valid only while those live. A burst over
// writes 10 to 50 matches a `fromWrite` of 30.
const WireMessage* firstMessageFrom(std::span<const WireMessage> messages, std::size_t fromWrite) {
    for (const WireMessage& message : messages) {
        if (message.lastWrite >= fromWrite && message.carriesBytes()) {
            return &message;
        }
    }
    return nullptr;
}

const WireMessage* lastMessage(std::span<const WireMessage> messages) {
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (message->carriesBytes()) {
            return &*message;
        }
    }
    return nullptr;
}

::testing::AssertionResult readOnBothEdges(const WireMessage* message,
                                           std::span<const std::uint8_t> meant) {
    if (message == nullptr) {
        return ::testing::AssertionFailure() << "no message carrying bytes";
    }
    const auto same = [meant](const std::vector<std::uint8_t>& read) {
        // Comparing with both ends given makes a missing or extra byte a mismatch too.
        return std::equal(read.begin(), read.end(), meant.begin(), meant.end());
    };
    if (same(message->rising) && same(message->falling)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "meant " << ByteList{meant} << ", read " << *message;
}

std::ostream& operator<<(std::ostream& out, ByteList list) {
    out << "{";
    for (std::size_t i = 0; i < list.bytes.size(); ++i) {
        // Without the cast a byte would be printed as a character instead of a number.
        out << (i == 0 ? "" : ", ") << static_cast<unsigned>(list.bytes[i]);
    }
    return out << "}";
}

std::ostream& operator<<(std::ostream& out, const WireMessage& message) {
    return out << "writes " << message.firstWrite << ".." << message.lastWrite << ": rising "
               << ByteList{message.rising} << " (" << message.risingEdges << " edges), falling "
               << ByteList{message.falling} << " (" << message.fallingEdges << " edges)";
}

std::string described(const WireMessage* message) {
    if (message == nullptr) {
        return "none";
    }
    std::ostringstream text;
    text << *message;
    return text.str();
}

}  // namespace quellar::testing
