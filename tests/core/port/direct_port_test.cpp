/*
 * Checks direct port access against fake system calls that record every permission request and
 * every byte written, so no real hardware is touched. Opening first decides whether the address
 * may be used, then asks the kernel for access by one of two ways, depending on how high the
 * address lies. The open port filters what is written and read, and gives the permission back when
 * it is destroyed, which is why some tests close a scope before they look at the records. Refusals
 * are judged by their fault value and by parts of the message the user reads.
 */
#include "core/port/direct_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "core/port/address_text.h"
#include "fake_system_calls.h"
#include "port_failure_text.h"

namespace quellar::port {
namespace {

using quellar::testing::messageOf;

using port::fakes::FakeSystemCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Ioperm = FakeSystemCalls::Ioperm;
using Outb = FakeSystemCalls::Outb;

TEST(DirectPort, StandardPortGetsPermissionForItsRegistersOnly) {
    FakeSystemCalls calls;
    {
        auto opened = DirectPort::open(calls, 0x378);
        ASSERT_TRUE(opened.port) << messageOf(opened.failure);
        opened.port->write(0x378, 0x81);
        opened.port->write(0x37A, 0xFF);
        // Set behind the port's back after 0x81 was written: a read that gave back the last
        // written value would show 0x81 instead of 0x42.
        calls.ioPorts[0x378] = 0x42;
        EXPECT_EQ(opened.port->read(0x378), 0x42);
    }
    // Three registers from the base, 0x378 to 0x37A, are opened and the same three closed again.
    EXPECT_THAT(calls.ioperms, ElementsAre(Ioperm{0x378, 3, true}, Ioperm{0x378, 3, false}));
    EXPECT_TRUE(calls.iopls.empty());
    // Bit 5 of the control register would turn the data lines round.
    EXPECT_THAT(calls.outbs, ElementsAre(Outb{0x378, 0x81}, Outb{0x37A, 0xDF}));
}

TEST(DirectPort, PortAboveIopermReachUsesTheIoPrivilegeLevel) {
    FakeSystemCalls calls;
    // 0xD010 is not one of the standard bases, so it has to be reported by the kernel before the
    // open gets as far as asking for access.
    calls.addKernelPort(0, 0xD010);
    {
        auto port = DirectPort::open(calls, 0xD010).port;
        ASSERT_TRUE(port);
        port->write(0xD012, 0x01);
    }
    EXPECT_TRUE(calls.ioperms.empty());
    // Level 3 is asked for on open and level 0 restored on destruction, with ioperm left alone
    // throughout.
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
        {0x378, ENOSYS, "A kernel nem ad közvetlen port-hozzáférést"},
        {0x378, EINVAL, "Invalid argument"},
    };
    for (const Case& c : cases) {
        FakeSystemCalls calls;
        calls.addKernelPort(0, 0xD010);
        // Both calls are made to fail with the same error, so the case holds whichever of them the
        // base leads to: ioperm for 0x378, iopl for 0xD010.
        calls.iopermError = c.error;
        calls.ioplError = c.error;
        const auto opened = DirectPort::open(calls, c.base);
        EXPECT_FALSE(opened.port);
        EXPECT_THAT(messageOf(opened.failure), HasSubstr(c.expected)) << c.error;
        // A refusal by the kernel must not be put down to the wrong processor, which is what this
        // text would tell the user.
        EXPECT_THAT(messageOf(opened.failure), Not(HasSubstr("csak x86"))) << c.error;
        ASSERT_TRUE(opened.failure);
        EXPECT_EQ(opened.failure->fault, PortFault::AccessNotGranted) << c.error;
        EXPECT_TRUE(calls.outbs.empty());
    }
}

TEST(DirectPort, MissingPermissionAdvisesPpdevBeforeTheCapability) {
    FakeSystemCalls calls;
    calls.iopermError = EPERM;
    const std::string failure = messageOf(DirectPort::open(calls, 0x378).failure);
    const auto ppdev = failure.find("--port ppdev");
    const auto capability = failure.find("setcap");
    // Both finds are asserted first because npos is the largest value: with "setcap" missing, the
    // comparison below would pass without proving any order.
    ASSERT_NE(ppdev, std::string::npos) << failure;
    ASSERT_NE(capability, std::string::npos) << failure;
    EXPECT_LT(ppdev, capability);
    EXPECT_THAT(failure, HasSubstr("lp csoport"));
    // What the capability opens, said plainly.
    EXPECT_THAT(failure, HasSubstr("minden I/O portját"));
}

// Direct I/O writes only where a parallel port is; elsewhere on the bus other devices answer.
TEST(DirectPort, OpensOnlyAtStandardOrReportedParallelPorts) {
    // Laid out like a PCI device's resource file in sysfs: first address, last address, flags.
    // This window covers the eight ports 0xE000 to 0xE007, so 0xE008 in the last case is one past
    // its end.
    const std::string ioWindow = "0x000000000000e000 0x000000000000e007 0x0000000000040101\n";
    const std::string memoryWindow = "0x00000000fe000000 0x00000000fe000fff 0x0000000000040200\n";
    struct Case {
        const char* what;
        std::uint32_t base;
        bool kernelPort;       // the parport driver lists a port at 0xE000
        unsigned pciClass;     // a PCI card at 0000:03:00.0 with this class, 0 for none
        std::string resource;  // its windows
        bool opens;
    };
    // Each refusal differs from an accepted case in one respect: 0x37A is a register of LPT1 but
    // not its base, the serial card has the right window but the wrong class, and the memory
    // window holds no I/O ports.
    const Case cases[] = {
        {"LPT1", 0x378, false, 0, {}, true},
        {"LPT2", 0x278, false, 0, {}, true},
        {"MDA", 0x3BC, false, 0, {}, true},
        {"chipset reset", 0xCF9, false, 0, {}, false},
        {"keyboard controller", 0x64, false, 0, {}, false},
        {"next to LPT1", 0x37A, false, 0, {}, false},
        {"kernel port", 0xE000, true, 0, {}, true},
        {"PCI parallel card", 0xE000, false, 0x070101, ioWindow, true},
        {"PCI serial card", 0xE000, false, 0x070002, ioWindow, false},
        {"PCI parallel card, memory window", 0xFE00, false, 0x070101, memoryWindow, false},
        {"unreported address beside a PCI card", 0xE008, false, 0x070101, ioWindow, false},
    };
    for (const Case& c : cases) {
        FakeSystemCalls calls;
        if (c.kernelPort) {
            calls.addKernelPort(0, 0xE000);
        }
        if (c.pciClass != 0) {
            calls.addPciDevice("0000:03:00.0", c.pciClass, c.resource);
        }
        const auto opened = DirectPort::open(calls, c.base);
        // The message is added to the output so that an unwanted refusal explains itself.
        EXPECT_EQ(opened.port != nullptr, c.opens) << c.what << ": " << messageOf(opened.failure);
        if (!c.opens) {
            EXPECT_THAT(messageOf(opened.failure),
                        HasSubstr("nem ír a " + hexAddress(c.base) + " címre"))
                << c.what;
            EXPECT_THAT(messageOf(opened.failure), HasSubstr("nem jelent ott párhuzamos portot"))
                << c.what;
            // Refused before any permission was asked for.
            EXPECT_TRUE(calls.ioperms.empty()) << c.what;
            EXPECT_TRUE(calls.iopls.empty()) << c.what;
        }
    }
}

TEST(DirectPort, RefusalNamesTheReportedPorts) {
    FakeSystemCalls calls;
    calls.addKernelPort(0, 0x378);
    calls.addKernelPort(1, 0xD010);
    // The full stop right after 0xD010 matters: it shows that the list ends there, and that 0x378,
    // though reported as well, is not named among the further ports.
    EXPECT_THAT(messageOf(DirectPort::open(calls, 0xCF9).failure),
                HasSubstr("Jelentett további portok: 0xD010."));
}

TEST(DirectPort, AddressesOutsideTheIoSpaceAreRefusedWithoutAsking) {
    // The upper bases test the end of the range: from 0xFFFE the third register would be 0x10000,
    // past the last I/O port, and 0xFFFFFFFF plus 2 wraps to 1 in 32 bits, so a plain check of the
    // sum would let it in. Zero counts as no address given and has its own fault.
    for (const std::uint32_t base : {0U, 0xFFFEU, 0x10000U, 0xFFFFFFFFU}) {
        FakeSystemCalls calls;
        const auto opened = DirectPort::open(calls, base);
        EXPECT_FALSE(opened.port) << base;
        EXPECT_FALSE(messageOf(opened.failure).empty());
        ASSERT_TRUE(opened.failure) << base;
        EXPECT_EQ(opened.failure->fault,
                  base == 0 ? PortFault::NoAddress : PortFault::NotAnIoAddress)
            << base;
        EXPECT_TRUE(calls.ioperms.empty());
        EXPECT_TRUE(calls.iopls.empty());
    }
}

TEST(DirectPort, OtherAddressesAreDroppedAndReportedOnce) {
    FakeSystemCalls calls;
    auto port = DirectPort::open(calls, 0x278).port;
    ASSERT_TRUE(port);
    // Neither address may reach the hardware: 0x279 lies next to the data register, and 0x378 is
    // the base of another port that was not opened here.
    port->write(0x279, 0x01);
    port->write(0x378, 0x01);
    EXPECT_EQ(port->read(0x27B), 0xFF);
    EXPECT_TRUE(calls.outbs.empty());
    const auto failure = port->takeFailure();
    ASSERT_TRUE(failure);
    // Of the three wrong accesses the first is the one reported; taking the failure clears it, so
    // the second call finds nothing.
    EXPECT_THAT(failure->message, HasSubstr("0x279"));
    EXPECT_FALSE(port->takeFailure());
}

}  // namespace
}  // namespace quellar::port
