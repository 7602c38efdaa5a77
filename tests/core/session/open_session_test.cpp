// The port stack that start-up opens once: who waits for a ppdev port, and which back-ends are
// watched for a write that does not return.
#include "core/session/open_session.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/port/ppdev_requests.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "temp_folder.h"

namespace quellar::session {
namespace {

std::string hex(unsigned long value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// A machine whose /proc, below the folder, holds one program that waits to claim /dev/parport0.
class OpenSessionTest : public ::testing::Test {
  protected:
    OpenSessionTest() {
        m_tree.write("proc/4242/comm", "claim-wait\n");
        m_tree.write("proc/4242/task/4242/syscall", std::to_string(SYS_ioctl) + " 0x3 0x" +
                                                        hex(PPCLAIM) + " 0x0 0x0 0x0 0x0 0x0 0x0");
        m_tree.write("proc/4242/task/4242/wchan", "parport_claim_or_block");
        std::filesystem::create_directories(m_tree.path() / "proc/4242/fd");
        std::filesystem::create_symlink("/dev/parport0", m_tree.path() / "proc/4242/fd/3");
    }

    std::unique_ptr<OpenedSession> open(port_survey::PortChoice choice) {
        return openSession({.backEnd = std::make_unique<port::SimulatedPort>(),
                            .opened = std::move(choice),
                            .base = 0x378,
                            .lock = nullptr},
                           {.clock = m_clock, .watchdog = false, .processRoot = m_tree.path()});
    }

    quellar::testing::TempFolder m_tree;
    timing::SystemClock m_clock;
};

TEST_F(OpenSessionTest, APpdevPortIsWatchedAndNamesWhoWaitsToClaimIt) {
    const auto opened = open({port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"});
    EXPECT_NE(opened->stallWatch(), nullptr);
    EXPECT_EQ(opened->waiters().names, std::vector<std::string>{"claim-wait (4242)"});
    EXPECT_EQ(opened->session().watchdog(), nullptr);
}

TEST_F(OpenSessionTest, TheOtherBackEndsAreNotWatched) {
    const auto opened = open({port_survey::PortChoice::Kind::Simulated, {}});
    EXPECT_EQ(opened->stallWatch(), nullptr);
    EXPECT_TRUE(opened->waiters().names.empty());
}

}  // namespace
}  // namespace quellar::session
