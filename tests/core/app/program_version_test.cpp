/*
 * Pins the version text and the window caption, which repeats that version after a V.
 */
#include "core/app/program_version.h"

#include <gtest/gtest.h>

namespace quellar::app {
namespace {

TEST(ProgramVersion, CaptionNamesTheVersionWithoutBlanks) {
    EXPECT_EQ(captionVersion(), "2.2.0");
    EXPECT_EQ(windowCaption(), "Vorel CNC Quellar V2.2.0");
}

}  // namespace
}  // namespace quellar::app
