// The tool's word on a transfer that another program holds up in the kernel.
#include "stall_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/port/ppdev_requests.h"
#include "core/port/simulated_port.h"
#include "fake_clock.h"
#include "temp_folder.h"

namespace quellar::cli {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A simulated port that runs `during` inside each write.
class PeekingPort final : public port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        during();
        m_registers.write(address, value);
    }

    std::function<void()> during;

  private:
    port::SimulatedPort m_registers;
};

// A machine whose /proc, below the folder, holds one program that waits to claim /dev/parport0.
class StallReportTest : public ::testing::Test {
  protected:
    StallReportTest() {
        m_tree.write("proc/4242/comm", "claim-wait\n");
        m_tree.write("proc/4242/task/4242/syscall", std::to_string(SYS_ioctl) + " 0x3 0x" +
                                                        hex(PPCLAIM) + " 0x0 0x0 0x0 0x0 0x0 0x0");
        m_tree.write("proc/4242/task/4242/wchan", "parport_claim_or_block");
        std::filesystem::create_directories(m_tree.path() / "proc/4242/fd");
        std::filesystem::create_symlink("/dev/parport0", m_tree.path() / "proc/4242/fd/3");
    }

    static std::string hex(unsigned long value) {
        std::ostringstream text;
        text << std::hex << value;
        return text.str();
    }

    std::string root() const { return m_tree.path().string(); }

    quellar::testing::TempFolder m_tree;
    timing::FakeClock m_clock;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(StallReportTest, TellsAtOnceWhoWaitsForThePpdevPortAndAfterwardsWhatBecameOfIt) {
    Console console{m_out, m_err};
    StallReport stall(console, {port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"}, m_clock,
                      root());
    EXPECT_TRUE(stall.watch());
    EXPECT_FALSE(stall.stalled());

    stall.hook()(std::chrono::milliseconds(11));

    EXPECT_TRUE(stall.stalled());
    EXPECT_THAT(m_err.str(), StartsWith("quellar-cli: A vezérlő nem kapta meg egészben az "
                                        "üzenetet: egy másik program vár a portra "
                                        "(claim-wait (4242))"));
    EXPECT_THAT(m_err.str(), EndsWith("Zárja be azt a programot, majd ismételje meg az "
                                      "átvitelt.\n"));
    m_err.str("");
    stall.tellEnd();
    EXPECT_EQ(m_err.str(),
              "quellar-cli: Az elakadt átvitel véget ért, de a vezérlő nem kapta meg egészben az "
              "üzenetet: ismételje meg az átvitelt.\n");
    EXPECT_EQ(m_out.str(), "");
}

// On a terminal the notice leaves the progress bar's line.
TEST_F(StallReportTest, WhereNobodyWaitsForThePortSaysSo) {
    Console console{m_out, m_err, true};
    StallReport stall(console, {port_survey::PortChoice::Kind::Ppdev, "/dev/parport1"}, m_clock,
                      root());

    stall.hook()(std::chrono::milliseconds(11));

    EXPECT_THAT(m_err.str(), StartsWith("\nquellar-cli: A vezérlő nem kapta meg egészben"));
    EXPECT_THAT(m_err.str(), HasSubstr("nem látszik, melyik program tartja fel"));
}

// Only ppdev's claim holds writes up so; the other back-ends reach no board a slow write would
// cut short, and go unwatched.
TEST_F(StallReportTest, OnlyAPpdevPortIsWatched) {
    Console console{m_out, m_err};
    StallReport record(console, {port_survey::PortChoice::Kind::Record, "/tmp/port.rec"}, m_clock,
                       root());
    EXPECT_FALSE(record.watch());
    auto simulated = std::make_unique<port::SimulatedPort>();
    port::Port* plain = simulated.get();
    EXPECT_EQ(record.watched(std::move(simulated)).get(), plain);

    StallReport ppdev(console, {port_survey::PortChoice::Kind::Ppdev, "/dev/parport0"}, m_clock,
                      root());
    auto peeking = std::make_unique<PeekingPort>();
    bool outDuringTheWrite = false;
    peeking->during = [&] { outDuringTheWrite = ppdev.watch()->outstanding().has_value(); };
    ppdev.watched(std::move(peeking))->write(0x378, 0x01);
    EXPECT_TRUE(outDuringTheWrite);
    EXPECT_FALSE(ppdev.watch()->outstanding());
}

}  // namespace
}  // namespace quellar::cli
