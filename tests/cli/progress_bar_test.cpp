/*
 * Draws a 20-byte transfer into a string stream and compares the whole output at once, so the
 * carriage returns, the padding and the single closing newline all count.
 */
#include "progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quellar::cli {
namespace {

TEST(ProgressBar, RedrawsOneLineAndEndsItWithTheLastByte) {
    std::ostringstream terminal;
    ProgressBar bar(terminal, 20);
    bar.show(0);
    bar.show(10);
    bar.show(20);
    EXPECT_EQ(terminal.str(),
              "\rFeltöltés [                    ]   0%  0/20 bájt"
              "\rFeltöltés [##########          ]  50%  10/20 bájt"
              "\rFeltöltés [####################] 100%  20/20 bájt\n");
}

}  // namespace
}  // namespace quellar::cli
