/*
 * Checks which parallel ports and USB printer adapters a survey finds and what verdict it gives on
 * each. The FakeTree tests lay out real files in a temporary folder and read them through
 * RealSystemCalls rooted there, so opening and claiming meet plain files. The PortDiscovery tests
 * mostly script ports in FakeSystemCalls, which also records the opens, ioctls and closes, so they
 * can check how a port was tried as well as the result. In both, the machine has to be laid out
 * before listKernelPorts or surveyPorts is called.
 */
#include "core/port_survey/port_survey.h"
#include "core/port/kernel_ports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "fake_system_calls.h"

namespace quellar::port_survey {
namespace {

using port::fakes::FakeSystemCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A machine laid out in a temporary folder: an on-board port at 0x378, a PCIe card at 0xD010,
// a port whose base address cannot be read, and a USB printer adapter.
class FakeTree : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in this buffer, so m_root can take the folder's name only
        // after the call.
        std::string pattern = (fs::temp_directory_path() / "quellar-ports-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The kernel writes these addresses in decimal: 888 is 0x378, and 53264 below is 0xD010.
        write("proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
        write("proc/sys/dev/parport/parport0/devices/active", "none\n");
        write("proc/sys/dev/parport/parport1/base-addr", "53264\t53268\n");
        write("proc/sys/dev/parport/parport2/base-addr", "unknown\n");
        // This folder has no base-addr, so it must not be counted as a port.
        write("proc/sys/dev/parport/default/timeslice", "200\n");
        write("dev/parport0", "");
        write("dev/parport1", "");
        write("dev/usb/lp0", "");
        write("dev/usb/hiddev0", "");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The path must be relative: joined to m_root, an absolute one would replace it and land
    // outside the folder. The temporary stream closes at the end of its statement, so the content
    // is on disk when the method returns.
    void write(const std::string& path, const std::string& content) {
        fs::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << content;
    }

    fs::path m_root;
};

TEST_F(FakeTree, ListsTheKernelPortsWithTheirAddresses) {
    port::RealSystemCalls calls(m_root.string());
    const auto ports = listKernelPorts(calls);
    ASSERT_EQ(ports.size(), 2U);
    EXPECT_EQ(ports[0].name, "parport0");
    EXPECT_EQ(ports[0].base, 0x378U);
    EXPECT_EQ(ports[0].control, 0x37AU);
    EXPECT_EQ(ports[0].device, "/dev/parport0");
    EXPECT_EQ(ports[1].name, "parport1");
    EXPECT_EQ(ports[1].base, 0xD010U);
    EXPECT_EQ(ports[1].control, 0xD012U);
    EXPECT_EQ(ports[1].device, "/dev/parport1");

    EXPECT_EQ(kernelPortAt(calls, 0xD010)->device, "/dev/parport1");
    EXPECT_FALSE(kernelPortAt(calls, 0x278));
    // 0x378 is left out as a standard address; only the PCIe card's base becomes an item.
    EXPECT_THAT(extraLptItems(ports), ElementsAre("&HD010"));
}

TEST_F(FakeTree, SurveyTellsWhyEachPortCannotBeUsed) {
    write("proc/sys/dev/parport/parport3/base-addr", "632\n");  // no /dev/parport3
    port::RealSystemCalls calls(m_root.string());
    const PortSurvey survey = surveyPorts(calls, "/dev/parport1");

    // parport0, parport1 and parport3: parport2 still drops out for its unreadable address, so
    // index 2 below is parport3.
    ASSERT_EQ(survey.parallelPorts.size(), 3U);
    // A plain file opens but refuses the claim: not a parallel-port device.
    const PortCheck& plainFile = survey.parallelPorts[0];
    EXPECT_FALSE(plainFile.usable);
    EXPECT_FALSE(plainFile.inUse);
    EXPECT_THAT(plainFile.problem, HasSubstr("nem párhuzamos port eszköz"));
    // The device the program holds is not claimed a second time.
    const PortCheck& held = survey.parallelPorts[1];
    EXPECT_TRUE(held.usable);
    EXPECT_TRUE(held.inUse);
    EXPECT_TRUE(held.problem.empty());
    const PortCheck& missing = survey.parallelPorts[2];
    EXPECT_EQ(missing.port.base, 0x278U);
    EXPECT_FALSE(missing.usable);
    EXPECT_THAT(missing.problem, HasSubstr("modprobe parport_pc ppdev"));

    // hiddev0 lies in the same folder but is no printer, so lp0 stands alone.
    ASSERT_EQ(survey.usbPrinters.size(), 1U);
    EXPECT_EQ(survey.usbPrinters[0].device, "/dev/usb/lp0");
    EXPECT_THAT(survey.usbPrinters[0].problem, HasSubstr("nem használható"));
}

// Added out of order, and with a two-digit number: sorted as text, parport10 would come before
// parport2.
TEST(PortDiscovery, PortsComeInTheKernelsNumbering) {
    port::fakes::FakeSystemCalls calls;
    calls.addKernelPort(10, 0xE000);
    calls.addKernelPort(2, 0x278);
    calls.addKernelPort(0, 0x378);
    const auto ports = port::listKernelPorts(calls);
    ASSERT_EQ(ports.size(), 3U);
    EXPECT_EQ(ports[0].name, "parport0");
    EXPECT_EQ(ports[1].name, "parport2");
    EXPECT_EQ(ports[2].name, "parport10");
}

TEST(PortDiscovery, ClaimablePortIsUsableAndReleasedAfterTheCheck) {
    port::fakes::FakeSystemCalls calls;
    calls.addKernelPort(0, 0x378);
    const PortSurvey survey = surveyPorts(calls);
    ASSERT_EQ(survey.parallelPorts.size(), 1U);
    EXPECT_TRUE(survey.parallelPorts[0].usable);
    EXPECT_TRUE(survey.parallelPorts[0].problem.empty());
    // The whole exchange, in order: the control register is read and written only between claim
    // and release, and then the descriptor is closed once.
    EXPECT_THAT(calls.ioctlRequests(), ElementsAre(PPCLAIM, PPRCONTROL, PPWCONTROL, PPRELEASE));
    EXPECT_THAT(calls.closed, ElementsAre(3));
}

TEST(PortDiscovery, NoParportDriverMeansNoPorts) {
    port::fakes::FakeSystemCalls calls;
    EXPECT_TRUE(port::listKernelPorts(calls).empty());
    EXPECT_TRUE(surveyPorts(calls).parallelPorts.empty());
}

TEST(PortDiscovery, ExtraItemsSkipTheStandardAddressesAndRepeats) {
    std::vector<port::KernelPort> ports;
    // 0x378, 0x3BC and 0x278 drop out as standard addresses and the second 0xD010 as a repeat, so
    // six ports give two items.
    for (const std::uint32_t base : {0x378U, 0xD010U, 0x3BCU, 0x278U, 0xE8F0U, 0xD010U}) {
        ports.push_back({"parport" + std::to_string(ports.size()), base, base + 2, "", ""});
    }
    EXPECT_THAT(extraLptItems(ports), ElementsAre("&HD010", "&HE8F0"));
}

TEST(PortDiscovery, PortHeldByAnotherDriverIsNotClaimed) {
    port::fakes::FakeSystemCalls calls;
    calls.addKernelPort(0, 0x378, "lp0");
    calls.addKernelPort(1, 0x278);
    const auto ports = port::listKernelPorts(calls);
    ASSERT_EQ(ports.size(), 2U);
    EXPECT_EQ(ports[0].holder, "lp0");
    EXPECT_EQ(ports[1].holder, "");
    EXPECT_TRUE(port::heldPortProblem(ports[1]).empty());

    const PortSurvey survey = surveyPorts(calls);
    EXPECT_FALSE(survey.parallelPorts[0].usable);
    EXPECT_THAT(survey.parallelPorts[0].problem, HasSubstr("lp0"));
    EXPECT_THAT(survey.parallelPorts[0].problem, HasSubstr("sudo modprobe -r lp"));
    EXPECT_TRUE(survey.parallelPorts[1].usable);
    // The held port is not even opened: its problem comes from the holder's name, and only the
    // free port is tried.
    EXPECT_THAT(calls.opened, ElementsAre("/dev/parport1"));
}

}  // namespace
}  // namespace quellar::port_survey
