// The watchdog kept beside the program: told the whole of what it must switch off, replaced at
// once when it dies, left alone after the orderly end.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/i18n/language.h"
#include "core/port/simulated_port.h"
#include "core/session/board_session.h"
#include "core/session/watchdog_keeper.h"
#include "core/watchdog/watchdog.h"
#include "event_log.h"
#include "fake_clock.h"
#include "sleeping_watchdogs.h"
#include "test_requests.h"

namespace quellar::session {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Strings = std::vector<std::string>;

// Far beyond what the keeper needs: it sees a death on the process's descriptor at once.
constexpr auto kDeathTold = 5s;

// The device and the second member are fixed, so two results differ just by their addresses and
// revision.
watchdog::WatchedPort watchedPort(std::vector<std::uint32_t> addresses,
                                  board::BoardRevision revision = board::BoardRevision::V40) {
    return {{port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"},
            kData,
            std::move(addresses),
            revision};
}

// What a watchdog that knows nothing yet is told.
std::string wholeState(const watchdog::WatchedPort& port) {
    // The language comes before the port in the expected text, and the tests compare the whole
    // string, so the keeper has to write the two messages in this order.
    return watchdog::watchdogLanguageMessage(i18n::currentLanguage()) +
           watchdog::watchdogMessage(port);
}

// Kills the watchdog running now and waits until its death is told as death `death`; how long
// that took.
std::chrono::steady_clock::duration killAndWait(pid_t watchdog, const EventLog& log,
                                                unsigned death) {
    // Taken before the signal is sent, so the measured delay covers the kill, the keeper's notice
    // of it and the replacement.
    const auto killed = std::chrono::steady_clock::now();
    EXPECT_EQ(::kill(watchdog, SIGKILL), 0);
    // A timeout returns exactly kDeathTold, which makes a caller's `EXPECT_LT(..., kDeathTold)`
    // fail as well.
    if (!log.waitForCount<WatchdogDied>(death)) {
        ADD_FAILURE() << "death " << death << " was not told";
        return kDeathTold;
    }
    // The last event is taken for the death just awaited. That holds while nothing else is told
    // after it; the wait above guarantees at least one event, so the index cannot wrap below zero.
    const auto delay = log.arrival(log.events().size() - 1) - killed;
    std::printf("watchdog-keeper: death %u told %.2f ms after the kill\n", death,
                std::chrono::duration<double, std::milli>(delay).count());
    return delay;
}

// SIGCHLD ignored for the test's length, as a program may have it: its children are reaped by
// the kernel.
class ChildSignalsIgnored {
  public:
    // The former disposition is kept in m_before and put back by the destructor, so the tests that
    // run later in this process see SIGCHLD as it was.
    ChildSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGCHLD, &ignore, &m_before);
    }
    ~ChildSignalsIgnored() { ::sigaction(SIGCHLD, &m_before, nullptr); }
    ChildSignalsIgnored(const ChildSignalsIgnored&) = delete;
    ChildSignalsIgnored& operator=(const ChildSignalsIgnored&) = delete;

  private:
    struct sigaction m_before {};
};

// Each round kills the current watchdog and expects the next child in order: after death 1 there
// are two starts, and the keeper's process is child 1.
TEST(WatchdogKeeper, ReplacesAKilledWatchdogAtOnceAndCountsTheDeaths) {
    // The order of declaration matters: the keeper goes first at the end of the test, while its
    // log still exists and before SleepingWatchdogs kills and reaps what is left.
    SleepingWatchdogs watchdogs;
    EventLog log;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());
    // The keeper starts its first watchdog while being constructed, so no child at this point
    // means the spawn itself failed and there is nothing to test.
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }
    EXPECT_TRUE(keeper.running());
    EXPECT_EQ(keeper.pid(), watchdogs.pid(0));

    for (unsigned death = 1; death <= 3; ++death) {
        // Copied before the kill, because keeper.pid() names the replacement afterwards.
        const pid_t killed = keeper.pid();
        EXPECT_LT(killAndWait(killed, log, death), kDeathTold);
        const WatchdogDied told = log.all<WatchdogDied>().back();
        EXPECT_EQ(told.how, "SIGKILL");
        EXPECT_EQ(told.deaths, death);
        EXPECT_TRUE(told.replaced);
        // Started again before the death was told.
        EXPECT_EQ(watchdogs.starts(), death + 1);
        // Fatal on failure, since pid(death) below would throw for a child that does not exist.
        ASSERT_EQ(watchdogs.children(), death + 1);
        EXPECT_EQ(keeper.pid(), watchdogs.pid(death));
        EXPECT_TRUE(keeper.running());
    }
    EXPECT_EQ(log.events().size(), 3U) << "nothing told but the deaths";
}

// Follows one state through three ways of telling it: first told by watch(), given to a
// replacement without a new watch() call, and told in full again after a change.
TEST(WatchdogKeeper, TellsTheWholeStateAndAReplacementGetsItAgain) {
    SleepingWatchdogs watchdogs;
    EventLog log;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }
    const watchdog::WatchedPort port = watchedPort({kData});
    keeper.watch(port);
    EXPECT_EQ(watchdogs.read(0, wholeState(port).size()), wholeState(port));
    keeper.watch(port);
    // readNow() does not wait, so this covers what watch() has written by the time it returns.
    EXPECT_EQ(watchdogs.readNow(0), "") << "nothing new to tell";

    killAndWait(keeper.pid(), log, 1);
    ASSERT_EQ(watchdogs.children(), 2U);
    EXPECT_EQ(watchdogs.read(1, wholeState(port).size()), wholeState(port));

    // Both the addresses and the revision change, and the language message is expected again too:
    // a change sends the whole state, not the difference.
    const watchdog::WatchedPort more = watchedPort({kSecondData, kData}, board::BoardRevision::V32);
    keeper.watch(more);
    EXPECT_EQ(watchdogs.read(1, wholeState(more).size()), wholeState(more));
}

// Needs no child process, since failFrom(1) makes the first start fail by itself; hence no skip
// here.
TEST(WatchdogKeeper, OneThatCannotBeStartedIsToldAtOnce) {
    SleepingWatchdogs watchdogs;
    watchdogs.failFrom(1);
    EventLog log;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());

    // Read without waiting: the failure has to be told before the constructor returns.
    EXPECT_EQ(log.descriptions(), (Strings{"unstartable"}));
    EXPECT_FALSE(keeper.running());
    keeper.watch(watchedPort({kData}));
    // Still the one failed start: watch() does not try to start a watchdog again.
    EXPECT_EQ(watchdogs.starts(), 1U);
}

TEST(WatchdogKeeper, TellsADeathThatCouldNotBeReplaced) {
    SleepingWatchdogs watchdogs;
    // Start 1 gives a real child and start 2, the replacement, fails.
    watchdogs.failFrom(2);
    EventLog log;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }

    killAndWait(keeper.pid(), log, 1);

    // The description holds the cause, the number of deaths and, as "alone", that no replacement
    // runs.
    EXPECT_EQ(log.descriptions(), (Strings{"died SIGKILL 1 alone"}));
    EXPECT_FALSE(keeper.running());
    EXPECT_EQ(watchdogs.starts(), 2U);
}

TEST(WatchdogKeeper, AfterTheOrderlyEndTellsTheWatchdogDoneAndReplacesItNoMore) {
    SleepingWatchdogs watchdogs;
    EventLog log;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }
    const watchdog::WatchedPort port = watchedPort({kData});
    keeper.watch(port);
    EXPECT_EQ(watchdogs.read(0, wholeState(port).size()), wholeState(port));

    keeper.done();
    // The sleeping child does not act on this message, so it is still alive for the kill below.
    EXPECT_EQ(watchdogs.read(0, watchdog::kWatchdogDone.size()), watchdog::kWatchdogDone);
    EXPECT_FALSE(keeper.running());
    keeper.watch(watchedPort({kSecondData}));
    EXPECT_EQ(watchdogs.readNow(0), "");

    // The process number comes from the helper, as the keeper no longer has a running watchdog.
    // Its death must now bring neither an event nor a second start.
    ASSERT_EQ(::kill(watchdogs.pid(0), SIGKILL), 0);
    // Far beyond the keeper's look without a process descriptor (a tenth of a second).
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(log.events().empty());
    EXPECT_EQ(watchdogs.starts(), 1U);
}

TEST(WatchdogKeeper, SeesADeathWhenTheKernelReapedTheWatchdog) {
    SleepingWatchdogs watchdogs;
    EventLog log;
    // Set before the keeper starts its child and restored after the keeper has ended, by the order
    // of declaration. The surviving replacement is then killed and reaped under the former
    // disposition.
    const ChildSignalsIgnored ignored;
    WatchdogKeeper keeper(watchdogs.start(), log.receiver());
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }

    EXPECT_LT(killAndWait(keeper.pid(), log, 1), kDeathTold);

    const std::vector<WatchdogDied> died = log.all<WatchdogDied>();
    ASSERT_EQ(died.size(), 1U);
    // The exit status is lost once the kernel has reaped the child, so the cause is this
    // translated phrase instead of "SIGKILL", while the death is still counted and replaced.
    EXPECT_EQ(died[0].how, i18n::translate("Quellar", "ismeretlen módon"));
    EXPECT_EQ(died[0].deaths, 1U);
    EXPECT_TRUE(died[0].replaced);
    EXPECT_EQ(watchdogs.starts(), 2U);
    EXPECT_TRUE(keeper.running());
}

// Drives the keeper through a BoardSession, which collects the addresses over several
// watchTarget() calls while the revision follows the latest call.
TEST(SessionWatchdog, IsToldEveryDataAddressNamedAndTheRevision) {
    SleepingWatchdogs watchdogs;
    timing::FakeClock clock;
    port::SimulatedPort port;
    EventLog log;
    BoardSession session({.port = port, .clock = clock});
    session.setEvents(log.receiver());
    session.startWatchdog(watchdogs.start(), watchedPort({kData}));
    if (watchdogs.children() == 0) {
        GTEST_SKIP() << "no child process can be started here";
    }
    // Fatal on failure, because the session's watchdog is dereferenced further down.
    ASSERT_NE(session.watchdog(), nullptr);
    const auto expectTold = [&](std::size_t child, const watchdog::WatchedPort& meant) {
        EXPECT_EQ(watchdogs.read(child, wholeState(meant).size()), wholeState(meant));
    };
    expectTold(0, watchedPort({kData}));

    // Merged with the ones named before, ascending.
    session.watchTarget({0x3BC, kSecondData}, board::BoardRevision::V32);
    // 0x378 from the start joined by 0x3BC and 0x278 is told as 0x278, 0x378, 0x3BC, whatever
    // order the call used.
    expectTold(0, watchedPort({kSecondData, kData, 0x3BC}, board::BoardRevision::V32));
    // A board selected earlier may still be energised: named once, named for good.
    session.watchTarget({kSecondData}, board::BoardRevision::V40);
    // The repeated address adds nothing, so the new message differs from the last one just in the
    // revision, back at V40.
    expectTold(0, watchedPort({kSecondData, kData, 0x3BC}));
    session.watchTarget({}, board::BoardRevision::V40);
    // No address and an unchanged revision leave the state as it was, so nothing is written.
    EXPECT_EQ(watchdogs.readNow(0), "");

    // A replacement knows it all.
    ASSERT_EQ(::kill(session.watchdog()->pid(), SIGKILL), 0);
    ASSERT_TRUE(log.waitForCount<WatchdogDied>(1));
    ASSERT_EQ(watchdogs.children(), 2U);
    expectTold(1, watchedPort({kSecondData, kData, 0x3BC}));
}

}  // namespace
}  // namespace quellar::session
