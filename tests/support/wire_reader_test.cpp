#include "wire_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quellar::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kDataRegister = 0x378;
constexpr std::uint32_t kControlRegister = 0x37A;
// LinkData and LinkClock of PCB V4.x and of PCB V3.2.
constexpr LinkBits kV4{.data = 5, .clock = 7};
constexpr LinkBits kV3{.data = 5, .clock = 2};

// Writes made by hand: each is held `hold` after the one before.
class Writes {
  public:
    Writes(LinkBits bits, std::uint8_t before) : m_bits(bits), m_register(before) {}

    void write(std::uint8_t value, std::chrono::nanoseconds hold = 1ms) {
        m_time += hold;
        m_register = value;
        m_writes.push_back({kDataRegister, value, m_time});
    }
    void elsewhere(std::uint8_t value) { m_writes.push_back({kControlRegister, value, m_time}); }
    void pause(std::chrono::nanoseconds length) { m_time += length - 1ms; }
    // The sender's three writes of a bit: data set, clock raised, clock dropped.
    void bit(bool level) {
        write(with(m_bits.data, level));
        write(with(m_bits.clock, true));
        write(with(m_bits.clock, false));
    }
    void bits(std::uint8_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bit(((value >> i) & 1U) != 0);
        }
    }
    void bytes(std::initializer_list<std::uint8_t> values) {
        for (const std::uint8_t value : values) {
            bits(value, 8);
        }
    }
    // Both link lines dropped in one write, as an idling write does.
    void idle() {
        write(static_cast<std::uint8_t>(with(m_bits.data, false) & ~(1U << m_bits.clock)));
    }

    const std::vector<port::PortWrite>& all() const { return m_writes; }

  private:
    std::uint8_t with(std::uint8_t bit, bool level) const {
        const auto mask = static_cast<std::uint8_t>(1U << bit);
        return level ? static_cast<std::uint8_t>(m_register | mask)
                     : static_cast<std::uint8_t>(m_register & ~mask);
    }

    LinkBits m_bits;
    std::uint8_t m_register;
    std::chrono::nanoseconds m_time{0};
    std::vector<port::PortWrite> m_writes;
};

struct Read {
    std::vector<std::uint8_t> rising;
    std::vector<std::uint8_t> falling;
    std::size_t risingEdges;
    std::size_t fallingEdges;

    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
    *out << "rising " << ByteList{read.rising} << " (" << read.risingEdges << " edges), falling "
         << ByteList{read.falling} << " (" << read.fallingEdges << " edges)";
}

struct WireCase {
    const char* name;
    LinkBits bits;
    std::uint8_t before;  // the register before the first write
    std::function<void(Writes&)> make;
    std::vector<Read> expected;  // one per burst
};

void PrintTo(const WireCase& c, std::ostream* out) {
    *out << c.name;
}

const WireCase kCases[] = {
    {"ByteFromIdleLines", kV4, 0x00, [](Writes& w) { w.bytes({0xA5}); }, {{{0xA5}, {0xA5}, 8, 8}}},
    {"BytesOnPcbV32",
     kV3,
     0x00,
     [](Writes& w) {
         w.bytes({0x6E, 0x01});
     },
     {{{0x6E, 0x01}, {0x6E, 0x01}, 16, 16}}},
    // Step and direction bits beside the link lines leave the reading alone.
    {"OtherBitsSet",
     kV4,
     0x5F,
     [](Writes& w) {
         w.bytes({0x63, 0x10});
     },
     {{{0x63, 0x10}, {0x63, 0x10}, 16, 16}}},
    // The clock already high: its first raise changes nothing, so the rising edges miss the
    // first bit and read everything one bit late; the falling edges read it all.
    {"ClockHighBefore",
     kV4,
     0x80,
     [](Writes& w) {
         w.bytes({0x55, 0x00});
     },
     {{{0x2A}, {0x55, 0x00}, 15, 16}}},
    // The data line high changes no clock edge.
    {"DataHighBefore", kV4, 0x20, [](Writes& w) { w.bytes({0x6E}); }, {{{0x6E}, {0x6E}, 8, 8}}},
    // Dropping a high clock right before the message is a falling edge with the data low: one
    // bit too many on the falling edges.
    {"IdlingWriteRightBefore",
     kV4,
     0x80,
     [](Writes& w) {
         w.idle();
         w.bytes({0x01, 0x00});
     },
     {{{0x01, 0x00}, {0x02, 0x00}, 16, 17}}},
    // The same idling write a pause ahead is a burst of its own, a bit that is dropped.
    {"IdlingWritePausedBefore",
     kV4,
     0xA0,
     [](Writes& w) {
         w.idle();
         w.pause(11ms);
         w.bytes({0x01});
     },
     {{{}, {}, 0, 1}, {{0x01}, {0x01}, 8, 8}}},
    // More than the gap cuts the message; the partial byte before the cut is dropped.
    {"PauseCutsAByte",
     kV4,
     0x00,
     [](Writes& w) {
         w.bytes({0xC3});
         w.bits(0x0F, 4);
         w.pause(11ms);
         w.bytes({0x3C});
     },
     {{{0xC3}, {0xC3}, 12, 12}, {{0x3C}, {0x3C}, 8, 8}}},
    {"PauseOfTheGapItselfCutsNothing",
     kV4,
     0x00,
     [](Writes& w) {
         w.bits(0x03, 4);
         w.pause(10ms);
         w.bits(0x0D, 4);
     },
     {{{0xD3}, {0xD3}, 8, 8}}},
    // Writes that change no link line, here or at the control register, do not end a pause.
    {"WritesOffTheLinkLinesKeepThePause",
     kV4,
     0x00,
     [](Writes& w) {
         w.bits(0xFF, 4);
         for (int i = 0; i < 6; ++i) {
             w.write(0x30, 2ms);  // the data line stays high
             w.elsewhere(0x0B);
         }
         w.bits(0xFF, 4);
     },
     {{{}, {}, 4, 4}, {{}, {}, 4, 4}}},
    // A data change between the edges is what the falling edge reads, not the rising one.
    {"DataChangedWhileTheClockIsHigh",
     kV4,
     0x00,
     [](Writes& w) {
         for (int i = 0; i < 8; ++i) {
             w.write(0x20);  // data high
             w.write(0xA0);  // clock raised
             w.write(0x80);  // data dropped
             w.write(0x00);  // clock dropped
         }
     },
     {{{0xFF}, {0x00}, 8, 8}}},
    // One write raising the clock and the data line together reads the new data level.
    {"ClockAndDataInOneWrite",
     kV4,
     0x00,
     [](Writes& w) {
         for (int i = 0; i < 8; ++i) {
             w.write(0xA0);
             w.write(0x00);
         }
     },
     {{{0xFF}, {0x00}, 8, 8}}},
};

class WireReading : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireReading, GivesTheBytesOfEachEdgePerBurst) {
    const WireCase& test = GetParam();
    Writes writes(test.bits, test.before);
    test.make(writes);
    std::vector<Read> read;
    for (const WireMessage& message :
         readWire(writes.all(), kDataRegister, test.bits, test.before)) {
        read.push_back(
            {message.rising, message.falling, message.risingEdges, message.fallingEdges});
    }
    EXPECT_THAT(read, ::testing::ElementsAreArray(test.expected));
}

INSTANTIATE_TEST_SUITE_P(HandMade, WireReading, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WireReading, BurstsKnowTheirWritesAndTheMessagesAreFound) {
    Writes writes(kV4, 0x00);
    writes.elsewhere(0x0B);
    writes.bits(0x00, 1);  // writes 1..3: a lone bit, dropped
    writes.pause(20ms);
    writes.bytes({0x63});  // writes 4..27
    writes.pause(20ms);
    writes.bytes({0x78});  // writes 28..51
    const std::vector<WireMessage> messages = readWire(writes.all(), kDataRegister, kV4);
    ASSERT_EQ(messages.size(), 3U);
    // The lone bit's data write changes nothing; the burst starts at the clock.
    EXPECT_EQ(messages[0].firstWrite, 2U);
    EXPECT_EQ(messages[0].lastWrite, 3U);
    EXPECT_FALSE(messages[0].carriesBytes());
    EXPECT_EQ(messages[1].firstWrite, 4U);
    EXPECT_EQ(messages[1].lastWrite, 27U);

    EXPECT_EQ(firstMessageFrom(messages, 0), &messages[1]);
    EXPECT_EQ(messages[2].firstWrite, 29U);
    // A burst that began before the write asked for still holds it.
    EXPECT_EQ(firstMessageFrom(messages, 27), &messages[1]);
    EXPECT_EQ(firstMessageFrom(messages, 28), &messages[2]);
    EXPECT_EQ(firstMessageFrom(messages, 52), nullptr);
    EXPECT_EQ(lastMessage(messages), &messages[2]);
    EXPECT_EQ(lastMessage(std::span(messages).first(1)), nullptr);

    const std::uint8_t meant[] = {0x78};
    EXPECT_TRUE(readOnBothEdges(&messages[2], meant));
    EXPECT_FALSE(readOnBothEdges(&messages[1], meant));
    EXPECT_FALSE(readOnBothEdges(nullptr, meant));
}

}  // namespace
}  // namespace quellar::testing
