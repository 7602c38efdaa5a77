#pragma once

// The command line of quellar-cli: its options and commands, their help texts and the exit
// status of each outcome.
namespace quellar::cli {

int run(int argc, char* argv[]);

}  // namespace quellar::cli
