/*
 * Drives the port that goes through the kernel's ppdev device, with fake system calls that keep
 * every request in order and can be told to fail. Opening the port opens the device, claims it,
 * and reads and rewrites the control register to switch the relay off, so three requests stand at
 * the head of every successful record. After that a read or write becomes one request for the data
 * or the control register. Destroying the port releases the claim and closes the device. A failed
 * access or a wrong address is kept until it is fetched.
 */
#include "core/port/ppdev_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "core/board/pin_map.h"
#include "fake_system_calls.h"
#include "port_failure_text.h"

namespace quellar::port {
namespace {

using quellar::testing::messageOf;

using port::fakes::FakeSystemCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The address is how callers name a register: the base selects data and the base plus 2 selects
// control, while the device itself is reached by its path.
constexpr std::uint32_t kBase = 0x378;
const std::string kDevice = "/dev/parport0";

TEST(PpdevPort, ClaimsOnceOnOpenAndReleasesOnDestruction) {
    FakeSystemCalls calls;
    {
        auto opened = PpdevPort::open(calls, kDevice, kBase);
        ASSERT_TRUE(opened.port) << messageOf(opened.failure);
        EXPECT_TRUE(messageOf(opened.failure).empty());
        opened.port->write(kBase, 0x01);
        opened.port->write(kBase + 2, 0x02);
        opened.port->read(kBase);
        EXPECT_THAT(calls.opened, ElementsAre(kDevice));
        EXPECT_TRUE(calls.closed.empty());
    }
    // The first three requests come from the open, the next three from the two writes and the
    // read, and the last from the destructor. A single claim at the head shows that accesses do
    // not claim the port anew.
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM, PPRCONTROL, PPWCONTROL, PPWDATA,
                                                   PPWCONTROL, PPRDATA, PPRELEASE));
    EXPECT_THAT(calls.closed, ElementsAre(3));
}

TEST(PpdevPort, DataAndControlReachTheirRegisters) {
    FakeSystemCalls calls;
    auto port = PpdevPort::open(calls, kDevice, kBase).port;
    ASSERT_TRUE(port);
    port->write(kBase, 0xA5);
    port->write(kBase + 2, 0x0B);
    // Entries 0 to 2 belong to the open, so the first write is entry 3. The leading 3 in the value
    // compared is the file descriptor.
    EXPECT_EQ(calls.ioctls.at(3), (FakeSystemCalls::Ioctl{3, PPWDATA, 0xA5}));
    EXPECT_EQ(calls.ioctls.at(4), (FakeSystemCalls::Ioctl{3, PPWCONTROL, 0x0B}));
    // Changed in the fake after the writes, so the reads below must ask the device and cannot
    // answer from what was last written.
    calls.dataRegister = 0x3C;
    calls.controlRegister = 0x04;
    EXPECT_EQ(port->read(kBase), 0x3C);
    EXPECT_EQ(port->read(kBase + 2), 0x04);
}

TEST(PpdevPort, NeverSetsTheDirectionBitOfTheControlRegister) {
    struct Case {
        std::uint8_t written;
        std::uint8_t sent;
    };
    // Bit 5 (0x20) sets the direction of the data lines. It is cleared and the rest kept: 0x2B
    // goes out as 0x0B, while 0x0F, which does not have it, passes unchanged.
    for (const Case c : {Case{0xFF, 0xDF}, Case{0x20, 0x00}, Case{0x2B, 0x0B}, Case{0x0F, 0x0F}}) {
        FakeSystemCalls calls;
        auto port = PpdevPort::open(calls, kDevice, kBase).port;
        ASSERT_TRUE(port);
        port->write(kBase + 2, c.written);
        EXPECT_EQ(calls.ioctls.back().value, c.sent) << "written " << int{c.written};
    }
}

// The kernel's claim leaves the control byte it keeps for the device (parport_pc's 0x0C for a
// device just registered, 0x1C with the interrupt enabled): the relay bit clear, the relay pulled
// in. The port sets the bit back before anything else, keeping the claim's other bits.
TEST(PpdevPort, RelayIsSwitchedOffRightAfterTheClaim) {
    struct Case {
        std::uint8_t claimed;
        std::uint8_t written;
    };
    // The byte written is the claimed one with 0x02 set and 0x20 cleared. So 0x0C becomes 0x0E,
    // and 0x2D becomes first 0x2F and then 0x0F. Even 0x0E, where the relay bit is already set, is
    // written again.
    for (const Case c : {Case{0x0C, 0x0E}, Case{0x1C, 0x1E}, Case{0x0E, 0x0E}, Case{0x00, 0x02},
                         Case{0x2D, 0x0F}}) {
        FakeSystemCalls calls;
        // Has to be set before the open, which reads this register right after the claim.
        calls.controlRegister = c.claimed;
        auto port = PpdevPort::open(calls, kDevice, kBase).port;
        ASSERT_TRUE(port);
        EXPECT_THAT(calls.ioctls, ElementsAre(FakeSystemCalls::Ioctl{3, PPCLAIM, 0},
                                              FakeSystemCalls::Ioctl{3, PPRCONTROL, 0},
                                              FakeSystemCalls::Ioctl{3, PPWCONTROL, c.written}))
            << "claimed " << int{c.claimed};
        // Asks the board's own pin maps whether the relay is on, so the bit the port sets is tied
        // to the wiring of both revisions and not just to the numbers above.
        for (const auto revision : {board::BoardRevision::V32, board::BoardRevision::V40}) {
            EXPECT_FALSE(board::relayOn(board::pinMap(revision), calls.controlRegister))
                << "claimed " << int{c.claimed};
        }
    }
}

// A relay that cannot be switched off after the claim: the open fails, says so, and gives the
// port back to the kernel.
TEST(PpdevPort, RelayThatCannotBeSwitchedOffFailsTheOpen) {
    // Either half of the step can fail: reading the control byte or writing it back.
    for (const unsigned long refused : {PPRCONTROL, PPWCONTROL}) {
        FakeSystemCalls calls;
        calls.ioctlErrors[refused] = EIO;
        const auto opened = PpdevPort::open(calls, kDevice, kBase);
        EXPECT_FALSE(opened.port) << refused;
        ASSERT_TRUE(opened.failure) << refused;
        EXPECT_EQ(opened.failure->fault, PortFault::AccessFailed) << refused;
        EXPECT_THAT(opened.failure->message, HasSubstr(kDevice)) << refused;
        EXPECT_THAT(opened.failure->message, HasSubstr("relé behúzva maradhat")) << refused;
        EXPECT_THAT(opened.failure->message, HasSubstr("Input/output error")) << refused;
        // By now the claim has succeeded, so it must be released before the device is closed.
        // Otherwise a failed open would keep the port from other programs.
        EXPECT_EQ(calls.ioctlRequests().back(), static_cast<unsigned long>(PPRELEASE)) << refused;
        EXPECT_THAT(calls.closed, ElementsAre(3)) << refused;
    }
}

TEST(PpdevPort, EveryOpenFailureNamesItsCauseAndFix) {
    struct Case {
        const char* name;
        int openError;
        int claimError;
        const char* fix;
        PortFault fault;
    };
    // Each case fails at one of the two stages, opening or claiming, and leaves the other error at
    // 0. The two cases with EACCES have the same input, so one message must hold both the English
    // and the Hungarian advice.
    const Case cases[] = {
        {"no device", ENOENT, 0, "sudo modprobe parport_pc ppdev", PortFault::DeviceMissing},
        {"no permission", EACCES, 0, "add the user to the group lp and log in again",
         PortFault::NoPermission},
        {"no permission, Hungarian", EACCES, 0, "sudo usermod -aG lp $USER",
         PortFault::NoPermission},
        {"not a real port", 0, ENXIO, "ellenőrizze a kártyát", PortFault::NoParallelPort},
        {"held by lp", 0, EBUSY, "sudo modprobe -r lp", PortFault::Busy},
        {"not a parport node", 0, ENOTTY, "/dev/parportN", PortFault::NoParallelPort},
        {"anything else", EIO, 0, "Input/output error", PortFault::CannotOpen},
    };
    for (const Case& c : cases) {
        FakeSystemCalls calls;
        if (c.openError != 0) {
            calls.openErrors[kDevice] = c.openError;
        }
        if (c.claimError != 0) {
            calls.ioctlErrors[PPCLAIM] = c.claimError;
        }
        const auto opened = PpdevPort::open(calls, kDevice, kBase);
        EXPECT_FALSE(opened.port) << c.name;
        EXPECT_THAT(messageOf(opened.failure), HasSubstr(kDevice)) << c.name;
        EXPECT_THAT(messageOf(opened.failure), HasSubstr(c.fix)) << c.name;
        ASSERT_TRUE(opened.failure) << c.name;
        EXPECT_EQ(opened.failure->fault, c.fault) << c.name;
        // A device that opened but could not be claimed is closed again, never released.
        EXPECT_EQ(calls.closed.size(), c.claimError != 0 ? 1U : 0U) << c.name;
        EXPECT_THAT(calls.ioctlRequests(), ::testing::Not(::testing::Contains(PPRELEASE)));
    }
}

TEST(PpdevPort, FailedAccessIsReportedOnceAndThePortFallsSilent) {
    FakeSystemCalls calls;
    auto port = PpdevPort::open(calls, kDevice, kBase).port;
    ASSERT_TRUE(port);
    // Set after the open, so that the port starts out working and fails at its first data write.
    calls.ioctlErrors[PPWDATA] = EIO;
    // Ten writes are tried and one reaches the device. The control writes would succeed if they
    // were sent, so their absence from the record shows that one failure silences the whole port
    // and not just the register that failed.
    for (int i = 0; i < 5; ++i) {
        port->write(kBase, 0x10);
        port->write(kBase + 2, 0x01);
    }
    EXPECT_EQ(port->read(kBase), 0xFF);
    // The claim with the relay switched off, and the one failed write; nothing after it reaches
    // the device.
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM, PPRCONTROL, PPWCONTROL, PPWDATA));
    const auto failure = port->takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr(kDevice));
    EXPECT_THAT(failure->message, HasSubstr("Input/output error"));
    EXPECT_FALSE(port->takeFailure());
}

TEST(PpdevPort, FailedReadGivesFloatingBusAndIsReported) {
    FakeSystemCalls calls;
    auto port = PpdevPort::open(calls, kDevice, kBase).port;
    ASSERT_TRUE(port);
    calls.controlRegister = 0x04;
    // The open reads the control register too, so an error set any earlier would fail the open
    // instead of this read.
    calls.ioctlErrors[PPRCONTROL] = ENODEV;
    // The register holds 0x04, but the failed read must give 0xFF, the value of a bus that nothing
    // drives, along with a failure to fetch.
    EXPECT_EQ(port->read(kBase + 2), 0xFF);
    EXPECT_TRUE(port->takeFailure());
}

TEST(PpdevPort, OtherAddressesAreDroppedAndReportedOnce) {
    FakeSystemCalls calls;
    auto port = PpdevPort::open(calls, kDevice, kBase).port;
    ASSERT_TRUE(port);
    port->write(kBase + 1, 0x12);
    port->write(0x278, 0x34);
    EXPECT_EQ(port->read(kBase + 1), 0xFF);
    // Just the requests of the open are on record: the two writes and the read were stopped before
    // they became requests.
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM, PPRCONTROL, PPWCONTROL));
    const auto failure = port->takeFailure();
    ASSERT_TRUE(failure);
    // 0x379 is the base plus 1, the first wrong address. The later one, 0x278, does not replace
    // it.
    EXPECT_THAT(failure->message, HasSubstr("0x379"));
    EXPECT_FALSE(port->takeFailure());
    // The port itself keeps working.
    port->write(kBase, 0x01);
    // Unlike a failed access, a wrong address says nothing about the device, so the port is not
    // silenced and the next proper write arrives.
    EXPECT_EQ(calls.dataRegister, 0x01);
}

}  // namespace
}  // namespace quellar::port
