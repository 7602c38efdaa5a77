/*
 * Checks the exact bytes that a generator tick writes to the data and control registers, using a
 * simulated port, a recorder and a fake clock. A test sets jog flags, calls tick() and reads back
 * the values written to one address, in order. In these tests each tick rewrites the relay bit,
 * and a tick with a jog set also sends one step pulse for the jog of highest priority.
 */
#include "core/diagnostics/pulse_tick.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"

namespace quellar::diagnostics {
namespace {

constexpr GeneratorAddresses kAddresses{0x378, 0x37A};

// The generator on a simulated port, with every write after set-up recorded.
class Generator {
  public:
    explicit Generator(board::BoardRevision revision, std::uint8_t controlBefore = 0)
        : m_pins(board::pinMap(revision)),
          m_port(std::make_unique<port::SimulatedPort>(), m_clock) {
        // Written before recording starts, so the trace holds only the writes of the ticks, while
        // the first tick still finds this value in the register.
        m_port.write(kAddresses.control, controlBefore);
        m_port.setRecording(true);
    }

    void tick(bool spindlePressed = false) {
        pulseTick(m_port, m_pins, kAddresses, spindlePressed, jog, {m_clock, m_spacing});
    }

    std::vector<std::uint8_t> writesTo(std::uint32_t address) const {
        std::vector<std::uint8_t> values;
        for (const port::PortWrite& write : m_port.trace()) {
            // The trace mixes both registers; filtering by address keeps the order of the writes.
            if (write.address == address) {
                values.push_back(write.value);
            }
        }
        return values;
    }

    JogFlags jog;

  private:
    // Declared ahead of m_port, which takes the clock in its constructor: members are built in the
    // order of declaration.
    timing::FakeClock m_clock;
    StepSpacing m_spacing;
    board::PinMap m_pins;
    trace::RecordingPort m_port;
};

using Bytes = std::vector<std::uint8_t>;

struct JogCase {
    board::BoardRevision revision;
    std::size_t mozg;
    bool inverted;
    // One entry per write, so repeats count: they hold a level for several writes. A jog with its
    // direction line high takes eight writes; one with it low takes five, as it has no direction
    // set-up.
    Bytes data;
};

void PrintTo(const JogCase& c, std::ostream* out) {
    *out << board::revisionDisplayText(c.revision) << ", jog button " << c.mozg
         << (c.inverted ? ", inverted" : "");
}

class TickJogTest : public testing::TestWithParam<JogCase> {};

TEST_P(TickJogTest, OneStepPulseOnTheDataRegister) {
    const JogCase& c = GetParam();
    Generator generator(c.revision);
    // The dereference needs a button from 0 to 5; any row added must keep to that.
    generator.jog.set(*jogFlagFor(c.mozg, c.inverted));
    generator.tick();
    EXPECT_EQ(generator.writesTo(kAddresses.data), c.data);
}

using board::BoardRevision;

// Each byte is built from the pin map. V32 button 0 raises XDir, bit 4, for 0x10, then adds XStep,
// bit 7, for 0x90.
INSTANTIATE_TEST_SUITE_P(
    Jogs, TickJogTest,
    testing::Values(
        // XDir bit 2, XStep bit 6: direction settled for three writes, step high three, low two.
        JogCase{BoardRevision::V40, 0, false, {0x04, 0x04, 0x04, 0x44, 0x44, 0x44, 0x04, 0x04}},
        JogCase{BoardRevision::V40, 0, true, {0x40, 0x40, 0x40, 0x00, 0x00}},
        // ZStep bit 1, the direction line stays low.
        JogCase{BoardRevision::V40, 5, false, {0x02, 0x02, 0x02, 0x00, 0x00}},
        JogCase{BoardRevision::V40, 5, true, {0x80, 0x80, 0x80, 0x82, 0x82, 0x82, 0x80, 0x80}},
        JogCase{BoardRevision::V40, 2, false, {0x20, 0x20, 0x20, 0x30, 0x30, 0x30, 0x20, 0x20}},
        JogCase{BoardRevision::V32, 0, false, {0x10, 0x10, 0x10, 0x90, 0x90, 0x90, 0x10, 0x10}},
        JogCase{BoardRevision::V32, 3, false, {0x02, 0x02, 0x02, 0x00, 0x00}},
        JogCase{BoardRevision::V32, 4, false, {0x04, 0x04, 0x04, 0x44, 0x44, 0x44, 0x04, 0x04}}));

TEST(PulseTick, ServesOnlyTheJogOfHighestPriority) {
    Generator generator(BoardRevision::V40);
    generator.jog.set(JogFlag::Z);
    generator.jog.set(JogFlag::Y);
    generator.tick();
    // 0x10 is YStep on V40; ZStep, 0x02, must not appear although its flag is set.
    EXPECT_EQ(generator.writesTo(kAddresses.data), (Bytes{0x10, 0x10, 0x10, 0x00, 0x00}));
}

TEST(PulseTick, WithoutJogWritesNoDataByte) {
    Generator generator(BoardRevision::V40);
    generator.tick();
    generator.tick();
    EXPECT_TRUE(generator.writesTo(kAddresses.data).empty());
    // The relay bit is still written on each tick; with the button released it is set, which means
    // off.
    EXPECT_EQ(generator.writesTo(kAddresses.control), (Bytes{0x02, 0x02}));
}

struct SpindleCase {
    std::uint8_t controlBefore;
    bool pressed;
    // The old byte with bit 1 cleared when pressed and set when released: 0x0C released gives
    // 0x0E, 0xFF pressed gives 0xFD.
    std::uint8_t written;
};

void PrintTo(const SpindleCase& c, std::ostream* out) {
    *out << "control " << static_cast<int>(c.controlBefore)
         << (c.pressed ? ", pressed" : ", released");
}

class TickSpindleTest : public testing::TestWithParam<SpindleCase> {};

TEST_P(TickSpindleTest, EveryTickRewritesOnlyTheRelayBit) {
    const SpindleCase& c = GetParam();
    for (const bool jogging : {false, true}) {
        Generator generator(BoardRevision::V32, c.controlBefore);
        if (jogging) {
            generator.jog.set(JogFlag::X);
        }
        generator.tick(c.pressed);
        // Bytes with one value in braces is a list of one element, so a second control write in
        // the tick would fail, with or without a jog.
        EXPECT_EQ(generator.writesTo(kAddresses.control), Bytes{c.written}) << jogging;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TickSpindleTest,
    testing::Values(SpindleCase{0x00, false, 0x02}, SpindleCase{0x00, true, 0x00},
                    SpindleCase{0xFF, true, 0xFD}, SpindleCase{0xFF, false, 0xFF},
                    SpindleCase{0x0C, false, 0x0E}, SpindleCase{0x0E, true, 0x0C}));

TEST(PulseTick, SpindleFollowsTheButtonFromTickToTick) {
    // Bit 3 was set beforehand and must survive: released gives 0x08 + 0x02 = 0x0A, pressed gives
    // 0x08. Each tick starts from the byte the last one left.
    Generator generator(BoardRevision::V40, 0x08);
    generator.tick(false);
    generator.tick(true);
    generator.tick(false);
    EXPECT_EQ(generator.writesTo(kAddresses.control), (Bytes{0x0A, 0x08, 0x0A}));
}

}  // namespace
}  // namespace quellar::diagnostics
