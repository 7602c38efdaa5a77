#pragma once

// The command line of quellar-cli: its options and commands, their help texts and the exit
// status of each outcome.

#include "core/files/standard_descriptors.h"

namespace quellar::cli {

// `closed`: the standard descriptors the caller closed, whose output is lost.
int run(int argc, char* argv[], const files::ClosedStandardDescriptors& closed);

}  // namespace quellar::cli
