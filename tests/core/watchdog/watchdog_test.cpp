#include "core/watchdog/watchdog.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/board/messages.h"
#include "core/port/port_record.h"
#include "core/port/ppdev_requests.h"
#include "core/port/record_file_port.h"
#include "core/timing/system_clock.h"
#include "core/trace/decoder.h"
#include "core/watchdog/watchdog_process.h"
#include "retimed_writes.h"
#include "stepped_clock.h"
#include "temp_folder.h"

namespace quellar::watchdog {
namespace {

using ::testing::ElementsAreArray;

const WatchedPort kRecorded{{port_survey::PortChoice::Kind::Record, "/tmp/a b.rec"},
                            0x378,
                            {0x378},
                            board::BoardRevision::V32};

TEST(WatchdogMessages, ThePortIsReadBackWhateverPiecesThePipeGivesIt) {
    const std::string message = watchdogMessage(kRecorded);
    EXPECT_EQ(message, "port 888 888 32 record:/tmp/a b.rec\n");
    WatchdogListener listener;
    for (const char byte : message) {
        listener.feed(std::string_view(&byte, 1));
    }
    EXPECT_EQ(listener.port(), kRecorded);
    EXPECT_FALSE(listener.done());
}

TEST(WatchdogMessages, TheLastPortCountsAndDoneEndsTheWatch) {
    WatchedPort without = kRecorded;
    without.dataAddresses.clear();
    without.backEnd = {port_survey::PortChoice::Kind::Ppdev, "/dev/parport1"};
    without.revision = board::BoardRevision::V40;
    EXPECT_EQ(watchdogMessage(without), "port 888 - 40 ppdev:/dev/parport1\n");

    WatchdogListener listener;
    listener.feed(watchdogMessage(kRecorded) + "nonsense\nport x\n" + watchdogMessage(without));
    // The back-end and revision are the last told; an address told before is kept.
    WatchedPort merged = without;
    merged.dataAddresses = {0x378};
    EXPECT_EQ(listener.port(), merged);
    listener.feed(kWatchdogDone);
    EXPECT_TRUE(listener.done());
    EXPECT_EQ(listener.port(), merged);
}

// A message the watchdog has not read yet is made good by the next one, and an address named
// once stays named: the board there may still be energised.
TEST(WatchdogMessages, EveryAddressNamedThisRunIsKept) {
    WatchedPort first = kRecorded;
    first.dataAddresses = {0x378, 0xD010};
    EXPECT_EQ(watchdogMessage(first), "port 888 888,53264 32 record:/tmp/a b.rec\n");
    WatchedPort second = kRecorded;
    second.dataAddresses = {0x278};
    WatchdogListener listener;
    listener.feed(watchdogMessage(first) + watchdogMessage(second) + "port 888 632,x 32 sim\n");
    ASSERT_TRUE(listener.port());
    EXPECT_EQ(listener.port()->dataAddresses, (std::vector<std::uint32_t>{0x278, 0x378, 0xD010}));
}

TEST(WatchdogMessages, TheLanguageIsReadBackAndANameOfNoLanguageIsNone) {
    EXPECT_EQ(watchdogLanguageMessage(i18n::Language::English), "lang en\n");
    WatchdogListener listener;
    EXPECT_EQ(listener.language(), std::nullopt);
    listener.feed(watchdogLanguageMessage(i18n::Language::English) + watchdogMessage(kRecorded));
    EXPECT_EQ(listener.language(), i18n::Language::English);
    EXPECT_EQ(listener.port(), kRecorded);
    listener.feed("lang de\n");
    EXPECT_EQ(listener.language(), std::nullopt);
}

class WatchdogOnRecord : public ::testing::Test {
  protected:
    WatchdogOnRecord()
        : m_port{{port_survey::PortChoice::Kind::Record, (m_folder.path() / "port.rec").string()},
                 0x378,
                 {0x378},
                 board::BoardRevision::V40} {}

    port::PortRecord record() const {
        std::ifstream in(m_port.backEnd.device);
        return port::readPortRecord(in);
    }

    // The window's last writes: a step line and the relay bit up, the link clock left high.
    void windowLeftBehind() const {
        auto window =
            port::RecordFilePort::open(m_port.backEnd.device, port::RecordFilePort::Start::Fresh);
        const board::PinMap pins = pinMap(board::BoardRevision::V40);
        window.port->write(0x378,
                           static_cast<std::uint8_t>((1U << pins.XStep) | (1U << pins.LinkClock)));
    }

    quellar::testing::TempFolder m_folder;
    WatchedPort m_port;
    timing::SystemClock m_clock;
};

TEST_F(WatchdogOnRecord, AfterDeathTheLinesDropAndTheOffCommandsFollowAPause) {
    windowLeftBehind();
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), m_clock, m_port), "");
    const port::PortRecord written = record();
    // The window's write, the idle write, nine bytes of eight bits of three writes.
    ASSERT_EQ(written.writes.size(), 1U + 1U + 216U);
    const board::PinMap pins = pinMap(board::BoardRevision::V40);
    const std::uint8_t idle = written.writes[1].write.value;
    EXPECT_EQ(idle, 1U << pins.XStep) << "only the link lines are dropped";
    EXPECT_GE(written.writes[2].write.time - written.writes[1].write.time,
              std::chrono::milliseconds(10));
    // What the board reads from what was written; the pause above is the one timing that counts.
    const trace::DecodedTrace decoded =
        trace::decodeTrace(quellar::testing::retimed(portWrites(written)), 0x378, pins);
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    EXPECT_THAT(bytes, ElementsAreArray(board::shutdownCommands()));
    EXPECT_EQ(decoded.messages.size(), 3U);
}

TEST_F(WatchdogOnRecord, NothingIsWrittenWithoutAnAddressOrOnThePlainSimulatedPort) {
    windowLeftBehind();
    WatchedPort noAddress = m_port;
    noAddress.dataAddresses.clear();
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), m_clock, noAddress), "");
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), m_clock,
                                  {{port_survey::PortChoice::Kind::Simulated, {}},
                                   0x378,
                                   {0x378},
                                   board::BoardRevision::V40}),
              "");
    EXPECT_EQ(record().writes.size(), 1U);
}

TEST_F(WatchdogOnRecord, APortThatCannotBeOpenedIsTold) {
    WatchedPort gone = m_port;
    gone.backEnd.device = (m_folder.path() / "nincs" / "port.rec").string();
    EXPECT_THAT(switchOffAfterDeath(port::systemCalls(), m_clock, gone),
                ::testing::HasSubstr("nem írható"));
}

TEST_F(WatchdogOnRecord, EveryAddressGetsItsOwnOffCommands) {
    windowLeftBehind();
    WatchedPort both = m_port;
    both.dataAddresses = {0x278, 0x378};
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), m_clock, both), "");
    const port::PortRecord written = record();
    const board::PinMap pins = pinMap(board::BoardRevision::V40);
    for (const std::uint32_t address : both.dataAddresses) {
        std::vector<port::PortWrite> at;
        for (const port::RecordedWrite& write : written.writes) {
            if (write.write.address == address) {
                at.push_back(write.write);
            }
        }
        const trace::DecodedTrace decoded =
            trace::decodeTrace(quellar::testing::retimed(at), address, pins);
        std::vector<std::uint8_t> bytes;
        for (const trace::LinkByte& byte : decoded.bytes) {
            bytes.push_back(byte.value);
        }
        EXPECT_THAT(bytes, ElementsAreArray(board::shutdownCommands())) << address;
    }
}

// A ppdev claim that waits for another driver for ever: the kernel's PPCLAIM has no timeout.
class ClaimThatWaits final : public port::SystemCalls {
  public:
    int openDevice(const std::string&) override { return ::open("/dev/null", O_RDWR | O_CLOEXEC); }
    int close(int descriptor) override { return ::close(descriptor); }
    int ioctl(int, unsigned long, void*) override {
        ::pause();
        return -errno;
    }
    int ioperm(unsigned long, unsigned long, bool) override { return -ENOSYS; }
    int iopl(int) override { return -ENOSYS; }
    std::uint8_t inb(std::uint16_t) override { return 0xFF; }
    void outb(std::uint8_t, std::uint16_t) override {}
    std::optional<std::string> readFile(const std::string&) override { return std::nullopt; }
    std::vector<std::string> listDirectory(const std::string&) override { return {}; }
    // The real timer: its signal is what ends the pause.
    int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) override {
        return port::systemCalls().setAlarm(first, every);
    }
};

TEST(WatchdogClaim, AClaimThatWaitsIsGivenUpAfterItsPatience) {
    ClaimThatWaits calls;
    timing::SystemClock clock;
    const auto start = std::chrono::steady_clock::now();
    const std::string failure =
        switchOffAfterDeath(calls, clock,
                            {{port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"},
                             0x378,
                             {0x378},
                             board::BoardRevision::V40});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_THAT(failure, ::testing::HasSubstr("/dev/parport0"));
    EXPECT_GE(took, std::chrono::milliseconds(140));
    EXPECT_LT(took, std::chrono::seconds(2));
}

// The kernel of a port another driver holds, on a clock the test steps: /proc names that driver
// on the attempts said so, each attempt's /proc reads and open take their time, and a claim
// waits until a timer signal comes, as the kernel's waits for ever without one. A signal that
// comes while no claim waits is spent, unless it repeats. Each claim is written down with the
// signal pending when it began.
class HeldPortKernel final : public port::SystemCalls {
  public:
    struct Attempt {
        std::chrono::milliseconds takes;  // its /proc reads and open
        bool named;                       // /proc names the other driver: no claim is tried
    };
    struct Claim {
        std::chrono::nanoseconds at;
        std::optional<std::chrono::nanoseconds> signalIn;  // none: nothing would ever cut it
        std::chrono::nanoseconds every;
        bool operator==(const Claim&) const = default;
    };

    HeldPortKernel(timing::SteppedClock& clock, std::vector<Attempt> attempts)
        : m_clock(clock), m_attempts(std::move(attempts)) {}

    std::size_t attempts() const { return m_made; }
    const std::vector<Claim>& claims() const { return m_claims; }
    bool signalArmed() const { return m_signal.has_value(); }

    // An attempt begins with the kernel's list of ports.
    std::vector<std::string> listDirectory(const std::string& path) override {
        if (path != kPorts) {
            return {};
        }
        ++m_made;
        pass(attempt().takes);
        return {"parport0"};
    }
    std::optional<std::string> readFile(const std::string& path) override {
        if (path == kPorts + "/parport0/base-addr") {
            return "888\t1912\n";
        }
        if (path == kPorts + "/parport0/devices/active") {
            return attempt().named ? "ppdev0\n" : "none\n";
        }
        return std::nullopt;
    }
    int openDevice(const std::string&) override { return 3; }
    int close(int) override { return 0; }
    int ioctl(int, unsigned long request, void*) override {
        if (request != PPCLAIM) {
            return 0;
        }
        const std::chrono::nanoseconds now = m_clock.now();
        m_claims.push_back(
            {now, m_signal ? std::optional(*m_signal - now) : std::nullopt, m_every});
        if (m_signal) {
            pass(*m_signal - now);
        }
        return -EINTR;
    }
    int setAlarm(std::chrono::microseconds first, std::chrono::microseconds every) override {
        m_signal = first > first.zero() ? std::optional(m_clock.now() + first) : std::nullopt;
        m_every = every;
        return 0;
    }
    int ioperm(unsigned long, unsigned long, bool) override { return -ENOSYS; }
    int iopl(int) override { return -ENOSYS; }
    std::uint8_t inb(std::uint16_t) override { return 0xFF; }
    void outb(std::uint8_t, std::uint16_t) override {}

  private:
    inline static const std::string kPorts = "/proc/sys/dev/parport";

    const Attempt& attempt() const {
        return m_attempts.at(std::min(m_made, m_attempts.size()) - 1);
    }
    void pass(std::chrono::nanoseconds time) {
        m_clock.step(time);
        while (m_signal && *m_signal <= m_clock.now()) {
            m_signal = m_every > m_every.zero() ? std::optional(*m_signal + m_every) : std::nullopt;
        }
    }

    timing::SteppedClock& m_clock;
    std::vector<Attempt> m_attempts;
    std::size_t m_made = 0;
    std::vector<Claim> m_claims;
    std::optional<std::chrono::nanoseconds> m_signal;
    std::chrono::nanoseconds m_every{};
};

void PrintTo(const HeldPortKernel::Claim& claim, std::ostream* out) {
    *out << "claim at " << claim.at.count() << " ns, signal in "
         << (claim.signalIn ? std::to_string(claim.signalIn->count()) + " ns" : "never")
         << ", every " << claim.every.count() << " ns";
}

struct ClaimCase {
    const char* name;
    std::vector<HeldPortKernel::Attempt> attempts;  // the last one stands for any later
    std::size_t attemptsMade;
    std::vector<HeldPortKernel::Claim> claims;
    const char* told;
};

void PrintTo(const ClaimCase& c, std::ostream* out) {
    *out << c.name;
}

using namespace std::chrono_literals;

// The patience is 150 ms from the first attempt, retried every 5 ms. A single signal armed at
// the start would come during the second case's slow open and the third case's pause, and the
// claim after it would wait for ever.
const ClaimCase kClaimCases[] = {
    {"ASlowRetryIsArmedWithTheTimeLeft",
     {{0ms, true}, {100ms, false}},
     2,
     {{105ms, 45ms, 5ms}},
     "nem nyitható meg"},
    {"NoClaimOnceTheDeadlinePassedInTheOpen",
     {{0ms, true}, {150ms, false}},
     2,
     {},
     "nem nyitható meg"},
    {"NoRetryWhosePauseEndsPastTheDeadline", {{148ms, true}, {0ms, false}}, 1, {}, "foglalja"},
};

class WatchdogClaimDeadline : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(WatchdogClaimDeadline, EveryClaimIsCutAtTheOneDeadline) {
    const ClaimCase& c = GetParam();
    timing::SteppedClock clock;
    HeldPortKernel kernel(clock, c.attempts);
    struct sigaction before {};
    ::sigaction(SIGALRM, nullptr, &before);
    const std::string failure =
        switchOffAfterDeath(kernel, clock,
                            {{port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"},
                             0x378,
                             {0x378},
                             board::BoardRevision::V40});
    EXPECT_THAT(failure, ::testing::HasSubstr(c.told));
    EXPECT_EQ(kernel.attempts(), c.attemptsMade);
    EXPECT_EQ(kernel.claims(), c.claims);
    EXPECT_FALSE(kernel.signalArmed()) << "the timer is left armed";
    struct sigaction after {};
    ::sigaction(SIGALRM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Attempts, WatchdogClaimDeadline, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ppdev calls whose first data write another program's claim holds up in the kernel for 40 ms.
class HeldUpWrite final : public port::SystemCalls {
  public:
    int openDevice(const std::string&) override { return ::open("/dev/null", O_RDWR | O_CLOEXEC); }
    int close(int descriptor) override { return ::close(descriptor); }
    int ioctl(int, unsigned long request, void* argument) override {
        if (request == PPWDATA && dataWrites++ == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        if (request == PPRDATA || request == PPRCONTROL) {
            *static_cast<std::uint8_t*>(argument) = 0;
        }
        return 0;
    }
    int ioperm(unsigned long, unsigned long, bool) override { return -ENOSYS; }
    int iopl(int) override { return -ENOSYS; }
    std::uint8_t inb(std::uint16_t) override { return 0xFF; }
    void outb(std::uint8_t, std::uint16_t) override {}
    std::optional<std::string> readFile(const std::string&) override { return std::nullopt; }
    std::vector<std::string> listDirectory(const std::string&) override { return {}; }
    // Its claim never waits.
    int setAlarm(std::chrono::microseconds, std::chrono::microseconds) override { return 0; }

    int dataWrites = 0;
};

// What this process writes on its error output while the object lives, kept in a file.
class ErrorOutput {
  public:
    ErrorOutput() : m_kept(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int file = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~ErrorOutput() {
        std::fflush(stderr);
        ::dup2(m_kept, STDERR_FILENO);
        ::close(m_kept);
    }
    std::string text() const {
        std::fflush(stderr);
        return quellar::testing::contentOf(m_file);
    }

  private:
    quellar::testing::TempFolder m_folder;
    std::string m_file = (m_folder.path() / "stderr").string();
    int m_kept;
};

// The watchdog's only thread is the one held up: its watcher tells, once, that the off did not
// reach the board whole, and the off still goes out once the write returns.
TEST(WatchdogWrite, AnOffHeldUpInTheKernelIsToldOnTheErrorOutput) {
    HeldUpWrite calls;
    timing::SystemClock clock;
    const ErrorOutput errors;
    EXPECT_EQ(switchOffAfterDeath(calls, clock,
                                  {{port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"},
                                   0x378,
                                   {0x378},
                                   board::BoardRevision::V40}),
              "");
    const std::string told = errors.text();
    const std::string notice = "Quellar őrfolyamat: A vezérlő nem kapta meg egészben az üzenetet: ";
    EXPECT_THAT(told, ::testing::StartsWith(notice));
    EXPECT_EQ(told.find(notice, 1), std::string::npos) << told;
    // The idle write, then nine bytes of eight bits of three writes.
    EXPECT_EQ(calls.dataWrites, 1 + 216);
}

// The real process: the watchdog host (the programs' own executables run the same mode),
// started from this one, told the port, and left by the end of its pipe; in a session of its
// own, deaf to the signals of a logout.
TEST_F(WatchdogOnRecord, TheProcessSwitchesOffWhenThePipeEndsWithoutDone) {
    for (const bool orderly : {false, true}) {
        windowLeftBehind();
        const WatchdogProcess watchdog = startWatchdog(-1, WATCHDOG_HOST_PATH);
        ASSERT_TRUE(watchdog.started());
        const std::string message = watchdogMessage(m_port);
        ASSERT_EQ(::write(watchdog.writeEnd, message.data(), message.size()),
                  ssize_t(message.size()));
        // Given time to leave this one's session, then sent what a logout sends.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_NE(::getsid(watchdog.pid), ::getsid(0));
        EXPECT_EQ(::getpgid(watchdog.pid), watchdog.pid);
        for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1}) {
            ::kill(watchdog.pid, signal);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int status = 0;
        ASSERT_EQ(::waitpid(watchdog.pid, &status, WNOHANG), 0) << "a signal ended the watchdog";
        if (orderly) {
            tellWatchdogDone(watchdog);
        }
        ::close(watchdog.writeEnd);
        ASSERT_EQ(::waitpid(watchdog.pid, &status, 0), watchdog.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const port::PortRecord written = record();
        ASSERT_EQ(written.writes.size(), orderly ? 1U : 218U) << "orderly " << orderly;
        if (!orderly) {
            EXPECT_EQ(written.writes.back().writer, watchdog.pid);
        }
    }
}

// With a patience, the start returns once the watchdog listens: by then it has left this
// session and taken its own name, which a start that returned at the fork would not yet show.
TEST_F(WatchdogOnRecord, AStartWithPatienceReturnsOnceTheWatchdogListens) {
    const auto started = std::chrono::steady_clock::now();
    const WatchdogProcess watchdog =
        startWatchdog(-1, WATCHDOG_HOST_PATH, std::chrono::milliseconds(5000));
    const auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(watchdog.started());
    EXPECT_NE(::getsid(watchdog.pid), ::getsid(0));
    std::ifstream comm("/proc/" + std::to_string(watchdog.pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    EXPECT_EQ(name, "quellar-watch");
    EXPECT_LT(waited, std::chrono::milliseconds(5000));
    tellWatchdogDone(watchdog);
    ::close(watchdog.writeEnd);
    int status = 0;
    ASSERT_EQ(::waitpid(watchdog.pid, &status, 0), watchdog.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(record().writes.empty());
}

// An executable that cannot be run is no watchdog: the start says so, with or without a
// patience, and leaves no child behind, not even one that has ended.
TEST(WatchdogStart, AnExecutableThatCannotRunStartsNoWatchdog) {
    const quellar::testing::TempFolder folder;
    const std::string notExecutable = folder.write("quellar-watch", "#!/bin/sh\n").string();
    for (const std::string& executable : {folder.path().string() + "/missing", notExecutable}) {
        for (const auto patience :
             {std::chrono::milliseconds(0), std::chrono::milliseconds(5000)}) {
            const WatchdogProcess watchdog = startWatchdog(-1, executable, patience);
            EXPECT_FALSE(watchdog.started()) << executable << ", patience " << patience.count();
            EXPECT_EQ(watchdog.writeEnd, -1);
            std::ifstream children("/proc/self/task/" + std::to_string(::gettid()) + "/children");
            std::string left;
            children >> left;
            EXPECT_EQ(left, "") << executable;
        }
    }
}

}  // namespace
}  // namespace quellar::watchdog
