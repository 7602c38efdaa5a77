#include <csignal>

#include "command_line.h"
#include "core/files/standard_descriptors.h"
#include "core/watchdog/watchdog_process.h"

int main(int argc, char* argv[]) {
    // Before anything is opened: the port's device or record must not take the number of a
    // standard descriptor the caller closed, or a message would be written onto the lines.
    const quellar::files::ClosedStandardDescriptors closed =
        quellar::files::openClosedStandardDescriptors();
    quellar::watchdog::resetChildSignal();
    // The tool starts its watchdog as this executable with a hidden argument.
    if (const auto status = quellar::watchdog::runIfWatchdog(argc, argv)) {
        return *status;
    }
    // A reader of the output that went away makes the write fail (exit status 5) instead of
    // killing the tool in the middle of a transfer.
    std::signal(SIGPIPE, SIG_IGN);
    return quellar::cli::run(argc, argv, closed);
}
