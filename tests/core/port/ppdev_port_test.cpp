#include "core/port/ppdev_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "fake_system_calls.h"
#include "port_failure_text.h"

namespace quellar::port {
namespace {

using quellar::testing::messageOf;

using port::fakes::FakeSystemCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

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
    EXPECT_THAT(calls.ioctlRequests(),
                ElementsAre(PPCLAIM, PPWDATA, PPWCONTROL, PPRDATA, PPRELEASE));
    EXPECT_THAT(calls.closed, ElementsAre(3));
}

TEST(PpdevPort, DataAndControlReachTheirRegisters) {
    FakeSystemCalls calls;
    auto port = PpdevPort::open(calls, kDevice, kBase).port;
    ASSERT_TRUE(port);
    port->write(kBase, 0xA5);
    port->write(kBase + 2, 0x0B);
    EXPECT_EQ(calls.ioctls.at(1), (FakeSystemCalls::Ioctl{3, PPWDATA, 0xA5}));
    EXPECT_EQ(calls.ioctls.at(2), (FakeSystemCalls::Ioctl{3, PPWCONTROL, 0x0B}));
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
    for (const Case c : {Case{0xFF, 0xDF}, Case{0x20, 0x00}, Case{0x2B, 0x0B}, Case{0x0F, 0x0F}}) {
        FakeSystemCalls calls;
        auto port = PpdevPort::open(calls, kDevice, kBase).port;
        ASSERT_TRUE(port);
        port->write(kBase + 2, c.written);
        EXPECT_EQ(calls.ioctls.back().value, c.sent) << "written " << int{c.written};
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
    calls.ioctlErrors[PPWDATA] = EIO;
    for (int i = 0; i < 5; ++i) {
        port->write(kBase, 0x10);
        port->write(kBase + 2, 0x01);
    }
    EXPECT_EQ(port->read(kBase), 0xFF);
    // The claim and the one failed write; nothing after it reaches the device.
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM, PPWDATA));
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
    calls.ioctlErrors[PPRCONTROL] = ENODEV;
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
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM));
    const auto failure = port->takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message, HasSubstr("0x379"));
    EXPECT_FALSE(port->takeFailure());
    // The port itself keeps working.
    port->write(kBase, 0x01);
    EXPECT_EQ(calls.dataRegister, 0x01);
}

}  // namespace
}  // namespace quellar::port
