#include "core/watchdog/watchdog.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/board/messages.h"
#include "core/port/port_record.h"
#include "core/port/record_file_port.h"
#include "core/trace/decoder.h"
#include "core/watchdog/watchdog_process.h"
#include "retimed_writes.h"
#include "temp_folder.h"

namespace quellar::watchdog {
namespace {

using ::testing::ElementsAreArray;

const WatchedPort kRecorded{{port_survey::PortChoice::Kind::Record, "/tmp/a b.rec"},
                            0x378,
                            0x378,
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
    without.dataAddress.reset();
    without.backEnd = {port_survey::PortChoice::Kind::Ppdev, "/dev/parport1"};
    without.revision = board::BoardRevision::V40;
    EXPECT_EQ(watchdogMessage(without), "port 888 - 40 ppdev:/dev/parport1\n");

    WatchdogListener listener;
    listener.feed(watchdogMessage(kRecorded) + "nonsense\nport x\n" + watchdogMessage(without));
    EXPECT_EQ(listener.port(), without);
    listener.feed(kWatchdogDone);
    EXPECT_TRUE(listener.done());
    EXPECT_EQ(listener.port(), without);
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
                 0x378,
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
};

TEST_F(WatchdogOnRecord, AfterDeathTheLinesDropAndTheOffCommandsFollowAPause) {
    windowLeftBehind();
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), m_port), "");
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
    noAddress.dataAddress.reset();
    EXPECT_EQ(switchOffAfterDeath(port::systemCalls(), noAddress), "");
    EXPECT_EQ(
        switchOffAfterDeath(port::systemCalls(), {{port_survey::PortChoice::Kind::Simulated, {}},
                                                  0x378,
                                                  0x378,
                                                  board::BoardRevision::V40}),
        "");
    EXPECT_EQ(record().writes.size(), 1U);
}

TEST_F(WatchdogOnRecord, APortThatCannotBeOpenedIsTold) {
    WatchedPort gone = m_port;
    gone.backEnd.device = (m_folder.path() / "nincs" / "port.rec").string();
    EXPECT_THAT(switchOffAfterDeath(port::systemCalls(), gone), ::testing::HasSubstr("nem írható"));
}

// The real process: started from this one, told the port, and left by the end of its pipe.
TEST_F(WatchdogOnRecord, TheProcessSwitchesOffWhenThePipeEndsWithoutDone) {
    for (const bool orderly : {false, true}) {
        windowLeftBehind();
        const int pipe = startWatchdog();
        ASSERT_GE(pipe, 0);
        const std::string message = watchdogMessage(m_port);
        ASSERT_EQ(::write(pipe, message.data(), message.size()), ssize_t(message.size()));
        if (orderly) {
            tellWatchdogDone(pipe);
        }
        ::close(pipe);
        int status = 0;
        const pid_t watchdog = ::wait(&status);
        ASSERT_GT(watchdog, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const port::PortRecord written = record();
        ASSERT_EQ(written.writes.size(), orderly ? 1U : 218U) << "orderly " << orderly;
        if (!orderly) {
            EXPECT_EQ(written.writes.back().writer, watchdog);
        }
    }
}

}  // namespace
}  // namespace quellar::watchdog
