#include "core/diagnostics/tick_grid.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

namespace quellar::diagnostics {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Generous: only a machine that has stopped altogether takes this long for a 1 ms timer.
constexpr int kReadableTimeoutMs = 10000;

bool waitReadable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, kReadableTimeoutMs) == 1 && (watched.revents & POLLIN) != 0;
}

bool readableNow(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) == 1;
}

struct TakeRow {
    std::uint64_t expirations;
    microseconds now;
    int run;
    std::uint64_t missed;
};

// One run at 1 ms, each row continuing the counts of the row before.
const TakeRow kRun[] = {
    {0, microseconds(900), 0, 0},   // woken before any deadline
    {1, microseconds(1000), 1, 0},  // on time
    {1, microseconds(2840), 1, 0},  // late: still one tick
    {1, microseconds(3000), 0, 1},  // 0.16 ms after the late one: dropped
    {1, microseconds(4000), 1, 1},  //
    {5, microseconds(9000), 1, 5},  // busy for five deadlines: one tick, four missed
    {1, microseconds(9500), 1, 5},  // exactly half an interval after the last tick
};

TEST(TickCounts, ServesAtMostOneTickAndKeepsHalfAnIntervalApart) {
    TickCounts counts(milliseconds(1));
    std::uint64_t served = 0;
    for (const TakeRow& row : kRun) {
        EXPECT_EQ(counts.take(row.expirations, row.now), row.run) << row.now.count();
        served += static_cast<std::uint64_t>(row.run);
        EXPECT_EQ(counts.ticks(), served);
        EXPECT_EQ(counts.missed(), row.missed) << row.now.count();
    }
}

TEST(TickGrid, StoppedGridGivesNoTicks) {
    TickGrid grid;
    EXPECT_FALSE(grid.running());
    EXPECT_EQ(grid.consume(), 0);
    EXPECT_FALSE(readableNow(grid.fd()));
}

TEST(TickGrid, ADeadlinePassedGivesOneTick) {
    TickGrid grid;
    grid.start(milliseconds(1));
    ASSERT_TRUE(waitReadable(grid.fd()));
    EXPECT_EQ(grid.consume(), 1);
    EXPECT_EQ(grid.counts().ticks(), 1u);
}

TEST(TickGrid, NoTickBeforeTheFirstDeadline) {
    TickGrid grid;
    grid.start(hours(1));
    EXPECT_TRUE(grid.running());
    EXPECT_EQ(grid.consume(), 0);
    EXPECT_EQ(grid.counts().ticks(), 0u);
}

TEST(TickGrid, StopDiscardsTicksThatFellDue) {
    TickGrid grid;
    grid.start(milliseconds(1));
    ASSERT_TRUE(waitReadable(grid.fd()));
    grid.stop();
    EXPECT_FALSE(grid.running());
    EXPECT_FALSE(readableNow(grid.fd()));
    EXPECT_EQ(grid.consume(), 0);
}

TEST(TickGrid, RestartClearsTheCounts) {
    TickGrid grid;
    grid.start(milliseconds(1));
    ASSERT_TRUE(waitReadable(grid.fd()));
    ASSERT_EQ(grid.consume(), 1);
    grid.start(hours(1));
    EXPECT_EQ(grid.counts().ticks(), 0u);
    EXPECT_EQ(grid.consume(), 0);
}

}  // namespace
}  // namespace quellar::diagnostics
