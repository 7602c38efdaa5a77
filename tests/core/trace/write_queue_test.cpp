/*
 * Checks the bounded queue that hands port writes to a consumer, first alone and then behind a
 * recording port. The queue tests number their writes, so a drain shows both what arrived and in
 * which order. One test puts and drains on two threads at once, the others run on a single thread.
 * The last test reaches the same limits through the port's sink.
 */
#include "core/trace/write_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"

namespace quellar::trace {
namespace {

using std::chrono::nanoseconds;
using ::testing::ElementsAre;

// The number goes into both value and time, but the value holds only 8 bits: 256 would read back
// as 0.
port::PortWrite writeNumber(int n) {
    return {0x378, static_cast<std::uint8_t>(n), nanoseconds(n)};
}

TEST(WriteQueue, KeepsItsRoomAndHandsOverInOrder) {
    WriteQueue queue(3);
    EXPECT_EQ(queue.room(), 3U);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(queue.put(writeNumber(n)));
    }
    EXPECT_EQ(queue.room(), 0U);
    EXPECT_FALSE(queue.put(writeNumber(9)));
    std::vector<int> taken;
    queue.drain([&](const port::PortWrite& write) { taken.push_back(write.value); });
    EXPECT_THAT(taken, ElementsAre(0, 1, 2));
    // Round the end of its slots.
    EXPECT_TRUE(queue.put(writeNumber(3)));
    EXPECT_TRUE(queue.put(writeNumber(4)));
    EXPECT_EQ(queue.room(), 1U);
    queue.drain([&](const port::PortWrite& write) { taken.push_back(write.value); });
    EXPECT_THAT(taken, ElementsAre(0, 1, 2, 3, 4));
}

TEST(WriteQueue, ReserveFilesWhatWaitsThenGrows) {
    WriteQueue queue(2);
    ASSERT_TRUE(queue.put(writeNumber(1)));
    std::vector<int> taken;
    const auto take = [&](const port::PortWrite& write) { taken.push_back(write.value); };
    queue.reserve(1, take);
    EXPECT_TRUE(taken.empty());  // room enough: nothing filed
    // One write waits in two slots, so room is 1 and five do not fit: the write goes to take
    // first, then all five slots are free.
    queue.reserve(5, take);
    EXPECT_THAT(taken, ElementsAre(1));
    EXPECT_EQ(queue.room(), 5U);
}

TEST(WriteQueue, EveryWriteOfAnotherThreadArrives) {
    constexpr int kWrites = 100000;
    WriteQueue queue(64);
    std::thread putter([&] {
        for (int n = 0; n < kWrites;) {
            // A full queue refuses the write, and n stays put so the same one is tried again.
            if (queue.put({0x378, 0, nanoseconds(n)})) {
                ++n;
            }
        }
    });
    long long expected = 0;
    bool inOrder = true;
    // Draining must come before the join, since the putter cannot get 100000 writes through 64
    // slots unless they are emptied.
    while (expected < kWrites) {
        queue.drain([&](const port::PortWrite& write) {
            inOrder = inOrder && write.time.count() == expected;
            ++expected;
        });
    }
    putter.join();
    EXPECT_TRUE(inOrder);
}

TEST(RecordingPort, AWriteThatFindsTheSinkFullIsCountedLost) {
    timing::FakeClock clock;
    RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    std::vector<port::PortWrite> sunk;
    port.setSink([&sunk](const port::PortWrite& write) { sunk.push_back(write); }, 2);
    // Two writes fill the sink's two places and the third is the one lost.
    for (int n = 0; n < 3; ++n) {
        port.write(0x378, static_cast<std::uint8_t>(n));
    }
    EXPECT_EQ(port.sinkRoom(), 0U);
    EXPECT_EQ(port.sinkLost(), 1U);
    port.reserveSink(4);
    EXPECT_EQ(sunk.size(), 2U);
    EXPECT_EQ(port.sinkRoom(), 4U);
}

}  // namespace
}  // namespace quellar::trace
