/*
 * Runs `quellar-cli ports` against machines laid out as plain files below the fake root, and
 * compares parts of the Hungarian report and the exit status. A test lays out its files and
 * settings first, as the tool reads them while it runs. The status is 3 wherever no real port is
 * usable, even if the report names the simulated port as the fallback, and 0 when the simulated
 * port was asked for.
 */
#include <string>

#include "cli_fixture.h"

namespace quellar::cli::testing {
namespace {

using ::testing::HasSubstr;

// Relative on purpose: `layOut` puts "root/" before it. It is a plain pointer, so each use wraps
// it in std::string before appending with +.
constexpr const char* kParport = "proc/sys/dev/parport/";

// A machine with every common fault: an on-board port whose node is no ppdev device, a PCIe
// card that the printer driver holds, a port whose ppdev node is missing, and a USB adapter.
class PortsOnAFaultyMachine : public CliTest {
  protected:
    void SetUp() override {
        // The kernel's file holds decimal numbers, the report shows the first in hex: 888 is
        // 0x378, 53264 is 0xD010 and 632 is 0x278.
        layOut(std::string(kParport) + "parport0/base-addr", "888\t1912\n");
        layOut(std::string(kParport) + "parport0/devices/active", "none\n");
        // An ordinary empty file: the node exists but is no device, which is a different message
        // from a missing node.
        layOut("dev/parport0", "");
        layOut(std::string(kParport) + "parport1/base-addr", "53264\t53268\n");
        // The node of this port is an ordinary file too, yet the report is expected to name the
        // driver holding the port, so the holder is told ahead of the node's kind.
        layOut(std::string(kParport) + "parport1/devices/active", "lp0\n");
        layOut("dev/parport1", "");
        // No node is laid out for parport2, which gives the message that the device does not
        // exist.
        layOut(std::string(kParport) + "parport2/base-addr", "632\n");
        // This is the USB adapter's node, listed in a section of its own; it has nothing to do
        // with the lp0 that holds parport1.
        layOut("dev/usb/lp0", "");
    }
};

TEST_F(PortsOnAFaultyMachine, TellsWhatIsWrongWithEachPortAndHowToFixIt) {
    const ToolRun result = run({"ports"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.out, HasSubstr("Párhuzamos portok:\n"
                                      "  parport0  0x378  /dev/parport0  nem használható: A "
                                      "/dev/parport0 nem párhuzamos port eszköz"));
    EXPECT_THAT(result.out, HasSubstr("  parport1  0xD010  /dev/parport1  (nem szabványos cím, "
                                      "LPT elem: &HD010)  nem használható: A /dev/parport1 "
                                      "portot most a(z) lp0 meghajtó foglalja"));
    EXPECT_THAT(result.out, HasSubstr("(sudo modprobe -r lp)"));
    EXPECT_THAT(result.out, HasSubstr("  parport2  0x278  /dev/parport2  nem használható: A "
                                      "/dev/parport2 eszköz nem létezik: töltse be a párhuzamos "
                                      "port meghajtóit (sudo modprobe parport_pc ppdev)."));
    // Only the address is checked; what follows the colon is left open.
    EXPECT_THAT(result.out, HasSubstr("\nDirekt I/O (0x378): "));
    EXPECT_THAT(result.out, HasSubstr("USB nyomtató-átalakítók:\n  /dev/usb/lp0  nem használható: "
                                      "USB nyomtató-átalakító"));
    // What does drive the board, said once after the adapters, before the next section.
    EXPECT_THAT(result.out, HasSubstr("ehhez a vezérlőkártyához nem használható.\n  A "
                                      "vezérlőkártyát csak valódi párhuzamos port hajthatja: az "
                                      "alaplapé, vagy egy PCI/PCIe vagy ExpressCard "
                                      "párhuzamosport-kártya, amelyet a program bármely címen "
                                      "megtalál.\nIdőzítés: "));
    // With --port auto the choice falls to the simulated port, and the parentheses carry the
    // reason the port at &H378 was passed over.
    EXPECT_THAT(result.out, HasSubstr("A program most ezt használná (--port auto, LPT &H378, PCB "
                                      "V4.x): Szimulált port (A /dev/parport0 nem párhuzamos port "
                                      "eszköz"));
}

// Index 3 selects 0xD010, which is parport1 here, so the index is not the parport number. A port
// named with --port ppdev gets no simulated fallback: the line says that none is usable.
TEST_F(PortsOnAFaultyMachine, FollowsTheChosenPortAndAddress) {
    storeSettings("[Setup]\nPCB=32\n");
    const ToolRun result = run({"ports", "--lpt", "3", "--port", "ppdev"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.out, HasSubstr("\nDirekt I/O (0xD010): "));
    EXPECT_THAT(result.out,
                HasSubstr("A program most ezt használná (--port ppdev, LPT &HD010, PCB V3.2): "
                          "nincs használható port: A /dev/parport1 portot most a(z) lp0"));
}

// `LPT=-1` means no address is selected; the direct access line then takes the address of the port
// found, 53264 or 0xD010.
TEST_F(CliTest, PortsWithoutASelectedAddressAsksForDirectAccessAtTheFirstPort) {
    layOut(std::string(kParport) + "parport0/base-addr", "53264\t53268\n");
    layOut("dev/parport0", "");
    storeSettings("[Setup]\nLPT=-1\n");
    const ToolRun result = run({"ports"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.out, HasSubstr("\nDirekt I/O (0xD010): "));
    EXPECT_THAT(result.out,
                HasSubstr("\nA program most ezt használná: nincs kiválasztott LPT port cím.\n"));
    EXPECT_THAT(result.err, HasSubstr("Nincs kiválasztott LPT port cím"));
}

TEST_F(CliTest, PortsOnAMachineWithoutAPort) {
    const ToolRun result = run({"ports"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.out, HasSubstr("Párhuzamos portok:\n  nincs: a kernel nem ismer párhuzamos "
                                      "portot. Ha a gépben van, töltse be a meghajtókat (sudo "
                                      "modprobe parport_pc ppdev).\n"));
    EXPECT_THAT(result.out, HasSubstr("USB nyomtató-átalakítók:\n  nincs\n"));
    // The line ends right after the port's name: with no real port at all, no reason follows in
    // parentheses as it does on the faulty machine.
    EXPECT_THAT(result.out, HasSubstr("(--port auto, LPT &H378, PCB V4.x): Szimulált port\n"));
}

// The same empty machine as in the test above, so the status 0 comes from --port sim alone.
TEST_F(CliTest, PortsIsContentWhenTheSimulatedPortIsChosen) {
    const ToolRun result = run({"ports", "--port", "sim"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("(--port sim, LPT &H378, PCB V4.x): Szimulált port\n"));
}

}  // namespace
}  // namespace quellar::cli::testing
