/*
 * Checks that a simulated port keeps one byte for each address: a read gives the last value
 * written there, or 0 before any write.
 */
#include "core/port/simulated_port.h"

#include <gtest/gtest.h>

namespace quellar::port {
namespace {

TEST(SimulatedPort, ReadsZeroBeforeAnyWrite) {
    SimulatedPort port;
    EXPECT_EQ(port.read(0x378), 0);
    EXPECT_EQ(port.read(0x37A), 0);
}

TEST(SimulatedPort, EachAddressReadsBackItsLastWrite) {
    SimulatedPort port;
    port.write(0x378, 0x55);
    port.write(0x37A, 0x0B);
    port.write(0x378, 0xA0);
    port.write(0xD010, 0xFF);
    EXPECT_EQ(port.read(0x378), 0xA0);
    EXPECT_EQ(port.read(0x37A), 0x0B);
    EXPECT_EQ(port.read(0xD010), 0xFF);
    // Never written, though both its neighbours were: writes do not spill over.
    EXPECT_EQ(port.read(0x379), 0);
    EXPECT_FALSE(port.takeFailure());
}

}  // namespace
}  // namespace quellar::port
