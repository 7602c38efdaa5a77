#include "core/trace/recording_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "core/port/simulated_port.h"
#include "fake_clock.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

// A port that has one failure to hand out.
class FailingPort final : public port::Port {
  public:
    std::uint8_t read(std::uint32_t) override { return 0xFF; }
    void write(std::uint32_t, std::uint8_t) override {}
    std::optional<port::PortFailure> takeFailure() override {
        return std::exchange(m_failure, std::nullopt);
    }

  private:
    std::optional<port::PortFailure> m_failure =
        port::PortFailure{port::PortFault::AccessFailed, "kaput"};
};

TEST(RecordingPort, RecordsEveryWriteWithItsTimeWhileOn) {
    timing::FakeClock clock(5ms);
    RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    EXPECT_FALSE(port.recording());
    port.write(0x378, 0x01);

    port.setRecording(true);
    port.write(0x378, 0x20);
    clock.advance(1ms);
    port.write(0x378, 0x20);
    port.write(0x37A, 0x02);
    EXPECT_EQ(port.read(0x378), 0x20);

    port.setRecording(false);
    port.write(0x378, 0x00);

    EXPECT_THAT(port.trace(),
                ElementsAre(FieldsAre(0x378U, 0x20, 5ms), FieldsAre(0x378U, 0x20, 6ms),
                            FieldsAre(0x37AU, 0x02, 6ms)));
    EXPECT_EQ(port.inner().read(0x378), 0x00);
    port.clearTrace();
    EXPECT_TRUE(port.trace().empty());
}

TEST(RecordingPort, MarksAreTakenOnTheWritesClockWhileRecording) {
    timing::FakeClock clock(5ms);
    RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    port.mark(TraceMark::Kind::WalkStart);  // not recording: not kept
    port.setRecording(true);
    port.mark(TraceMark::Kind::MessageStart);
    port.write(0x378, 0x04);
    clock.advance(2ms);
    port.mark(TraceMark::Kind::MessageEnd);
    EXPECT_THAT(port.marks(), ElementsAre(FieldsAre(TraceMark::Kind::MessageStart, 5ms),
                                          FieldsAre(TraceMark::Kind::MessageEnd, 7ms)));
    // A start of the same time as a write stands before it, an end after it.
    EXPECT_TRUE(comesBefore(port.marks()[0], port.trace()[0].time));
    EXPECT_FALSE(comesBefore({TraceMark::Kind::WalkEnd, 5ms}, port.trace()[0].time));
    port.clearTrace();
    EXPECT_TRUE(port.marks().empty());
}

// The last value per register is kept whether recording or not, and survives a cleared trace:
// a monitor opened later shows what stands on the lines.
TEST(RecordingPort, RemembersTheLastValueWrittenToEachRegister) {
    timing::FakeClock clock;
    RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    EXPECT_EQ(port.lastWritten(0x378), std::nullopt);
    port.write(0x378, 0x11);
    port.write(0x37A, 0x02);
    port.write(0x378, 0x22);
    port.setRecording(true);
    port.clearTrace();
    EXPECT_EQ(port.lastWritten(0x378), 0x22);
    EXPECT_EQ(port.lastWritten(0x37A), 0x02);
    EXPECT_EQ(port.lastWritten(0x278), std::nullopt);
    // More registers than the table holds: the first ones stay known, the rest are unknown.
    for (std::uint32_t address = 0x100; address < 0x100 + 2 * RecordingPort::kRememberedRegisters;
         ++address) {
        port.write(address, 0x33);
    }
    EXPECT_EQ(port.lastWritten(0x378), 0x22);
    EXPECT_EQ(port.lastWritten(0x100 + 2 * RecordingPort::kRememberedRegisters - 1), std::nullopt);
}

TEST(RecordingPort, TheSinkGetsEveryWriteWithRecordingOff) {
    timing::FakeClock clock(5ms);
    RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    std::vector<port::PortWrite> sunk;
    port.setSink([&sunk](const port::PortWrite& write) { sunk.push_back(write); });
    port.write(0x378, 0x01);
    clock.advance(1ms);
    port.write(0x37A, 0x02);
    // Handed over on the thread that files them.
    port.flushSink();
    EXPECT_THAT(sunk, ElementsAre(FieldsAre(0x378U, 0x01, 5ms), FieldsAre(0x37AU, 0x02, 6ms)));
    EXPECT_TRUE(port.trace().empty());
}

TEST(RecordingPort, PassesFailuresOfTheInnerPortOn) {
    timing::FakeClock clock;
    RecordingPort port(std::make_unique<FailingPort>(), clock);
    const auto failure = port.takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->fault, port::PortFault::AccessFailed);
    EXPECT_EQ(failure->message, "kaput");
    EXPECT_FALSE(port.takeFailure());
}

}  // namespace
}  // namespace quellar::trace
