/*
 * Runs raiseTimingPriority on a fake scheduler and a fake broker and checks which means are tried
 * and which one the result names. The broker comes first when there is one, then FIFO, and normal
 * priority is what remains when neither is granted. The fakes answer as the case tells them and
 * record what they were asked, so a call that must not happen can be told from one that was
 * refused.
 */
#include "core/timing/timing_priority.h"

#include <gtest/gtest.h>

#include <optional>

namespace quellar::timing {
namespace {

// The broker has to receive this id, which the code under test gets from threadId().
constexpr std::uint64_t kThread = 4242;

class FakeScheduler final : public ThreadScheduler {
  public:
    explicit FakeScheduler(bool fifoAllowed) : m_fifoAllowed(fifoAllowed) {}

    std::uint64_t threadId() override { return kThread; }
    void capRealtimeRun() override { capped = true; }
    bool setFifo(int priority) override {
        fifoAskedAt = priority;
        return m_fifoAllowed;
    }

    bool capped = false;
    // Empty as long as setFifo was not called.
    std::optional<int> fifoAskedAt;

  private:
    bool m_fifoAllowed;
};

class FakeBroker final : public RealtimeBroker {
  public:
    explicit FakeBroker(bool grants) : m_grants(grants) {}

    bool makeThreadRealtime(std::uint64_t threadId, int priority) override {
        askedFor = threadId;
        askedAt = priority;
        return m_grants;
    }

    std::optional<std::uint64_t> askedFor;
    std::optional<int> askedAt;

  private:
    bool m_grants;
};

struct ChainCase {
    bool hasBroker;
    // Has no effect without a broker.
    bool brokerGrants;
    bool fifoAllowed;
    TimingPriority result;
    bool fifoAsked;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << (!c.hasBroker     ? "no broker"
             : c.brokerGrants ? "broker grants"
                              : "broker refuses")
         << (c.fifoAllowed ? ", FIFO allowed" : ", FIFO refused");
}

class TimingPriorityChain : public testing::TestWithParam<ChainCase> {};

TEST_P(TimingPriorityChain, RealtimeKitThenFifoThenNormal) {
    const ChainCase& c = GetParam();
    FakeScheduler scheduler(c.fifoAllowed);
    FakeBroker broker(c.brokerGrants);

    EXPECT_EQ(raiseTimingPriority(scheduler, c.hasBroker ? &broker : nullptr), c.result);

    EXPECT_EQ(scheduler.fifoAskedAt.has_value(), c.fifoAsked);
    if (c.fifoAsked) {
        EXPECT_EQ(*scheduler.fifoAskedAt, kTimingPriority);
    }
    // The cap is set even when the broker refuses, and it is left alone when there is no broker to
    // ask.
    if (c.hasBroker) {
        // RealtimeKit is asked for this very thread, with the run-time cap it insists on.
        EXPECT_TRUE(scheduler.capped);
        EXPECT_EQ(broker.askedFor, kThread);
        EXPECT_EQ(broker.askedAt, kTimingPriority);
    } else {
        EXPECT_FALSE(scheduler.capped);
    }
}

// In the first case FIFO would be allowed too, yet it must not be asked for once the broker has
// granted the request.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TimingPriorityChain,
    testing::Values(ChainCase{true, true, true, TimingPriority::RealtimeKit, false},
                    ChainCase{true, false, true, TimingPriority::Fifo, true},
                    ChainCase{true, false, false, TimingPriority::Normal, true},
                    ChainCase{false, false, true, TimingPriority::Fifo, true},
                    ChainCase{false, false, false, TimingPriority::Normal, true}));

TEST(TimingPriorityText, NamesWhatIsInForce) {
    EXPECT_NE(timingPriorityText(TimingPriority::RealtimeKit).find("RealtimeKit"),
              std::string::npos);
    EXPECT_NE(timingPriorityText(TimingPriority::Fifo).find("SCHED_FIFO"), std::string::npos);
    EXPECT_NE(timingPriorityText(TimingPriority::Normal).find("normál"), std::string::npos);
    // The line feed at the end is part of each text.
    for (const auto priority :
         {TimingPriority::RealtimeKit, TimingPriority::Fifo, TimingPriority::Normal}) {
        EXPECT_TRUE(timingPriorityText(priority).ends_with('\n'));
    }
}

}  // namespace
}  // namespace quellar::timing
