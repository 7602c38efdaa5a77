/*
 * Drives DirectPort against a fake of the system calls, which records each request and supplies
 * error codes and register values. A test opens a port at some base, uses it or reads why it was
 * refused, then compares the recorded calls. Where giving back the permission matters, the port
 * lives in an inner block and the checks follow it.
 */
#include "link/direct_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "fake_system_calls.h"

namespace quellar::link {
namespace {

using fakes::FakeSystemCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Ioperm = FakeSystemCalls::Ioperm;
using Outb = FakeSystemCalls::Outb;

TEST(DirectPort, StandardPortGetsPermissionForItsRegistersOnly) {
    FakeSystemCalls calls;
    {
        auto opened = DirectPort::open(calls, 0x378);
        ASSERT_TRUE(opened.port) << opened.failure;
        opened.port->write(0x378, 0x81);
        opened.port->write(0x37A, 0xFF);
        calls.ioPorts[0x378] = 0x42;
        EXPECT_EQ(opened.port->read(0x378), 0x42);
    }
    // The second entry is recorded when the port is destroyed at the end of the block.
    EXPECT_THAT(calls.ioperms, ElementsAre(Ioperm{0x378, 3, true}, Ioperm{0x378, 3, false}));
    EXPECT_TRUE(calls.iopls.empty());
    // Bit 5 of the control register would turn the data lines round.
    EXPECT_THAT(calls.outbs, ElementsAre(Outb{0x378, 0x81}, Outb{0x37A, 0xDF}));
}

TEST(DirectPort, PortAboveIopermReachUsesTheIoPrivilegeLevel) {
    FakeSystemCalls calls;
    {
        auto port = DirectPort::open(calls, 0xD010).port;
        ASSERT_TRUE(port);
        port->write(0xD012, 0x01);
    }
    EXPECT_TRUE(calls.ioperms.empty());
    EXPECT_THAT(calls.iopls, ElementsAre(3, 0));
    EXPECT_THAT(calls.outbs, ElementsAre(Outb{0xD012, 0x01}));
}

TEST(DirectPort, RefusalIsExplainedInsteadOfCrashing) {
    struct Case {
        std::uint32_t base;
        int error;
        const char* expected;
    };
    const Case cases[] = {
        {0x378, EPERM, "CAP_SYS_RAWIO"},
        {0xD010, EPERM, "CAP_SYS_RAWIO"},
        {0x378, ENOSYS, "ezen a processzoron nem támogatott"},
        {0x378, EINVAL, "Invalid argument"},
    };
    for (const Case& c : cases) {
        FakeSystemCalls calls;
        // Both calls fail alike, since the base decides which one is made: ioperm for 0x378, iopl
        // for 0xD010.
        calls.iopermError = c.error;
        calls.ioplError = c.error;
        const auto opened = DirectPort::open(calls, c.base);
        EXPECT_FALSE(opened.port);
        EXPECT_THAT(opened.failure, HasSubstr(c.expected)) << c.error;
        EXPECT_TRUE(calls.outbs.empty());
    }
}

TEST(DirectPort, AddressesOutsideTheIoSpaceAreRefusedWithoutAsking) {
    // Three registers must fit below 0x10000: 0xFFFE + 2 is already 0x10000, and 0xFFFFFFFF + 2
    // would wrap to 1 in 32 bits.
    for (const std::uint32_t base : {0U, 0xFFFEU, 0x10000U, 0xFFFFFFFFU}) {
        FakeSystemCalls calls;
        const auto opened = DirectPort::open(calls, base);
        EXPECT_FALSE(opened.port) << base;
        EXPECT_FALSE(opened.failure.empty());
        EXPECT_TRUE(calls.ioperms.empty());
        EXPECT_TRUE(calls.iopls.empty());
    }
}

TEST(DirectPort, OtherAddressesAreDroppedAndReportedOnce) {
    FakeSystemCalls calls;
    auto port = DirectPort::open(calls, 0x278).port;
    ASSERT_TRUE(port);
    // The registers run from 0x278 to 0x27A. 0x279 is one of them but takes no write; 0x27B is one
    // past the end and reads as 0xFF.
    port->write(0x279, 0x01);
    port->write(0x378, 0x01);
    EXPECT_EQ(port->read(0x27B), 0xFF);
    EXPECT_TRUE(calls.outbs.empty());
    // Three accesses were refused, yet one message is kept, naming the first; taking it clears it.
    const auto failure = port->takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("0x279"));
    EXPECT_FALSE(port->takeFailure());
}

}  // namespace
}  // namespace quellar::link
