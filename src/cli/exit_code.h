#pragma once

// What the tool's exit status tells a script. The --help text and docs/cli.md list the same.

#include "core/port/port_faults.h"

namespace quellar::cli {

enum class ExitCode : int {
    Ok = 0,
    Usage = 1,  // unknown command, option or value
    // `timing`: the upload missed its floor by more than 1 % or the generator did not hold 1 ms
    TimingMissed = 1,
    File = 2,     // the setup file cannot be read or is refused; the trace file cannot be written
    Port = 3,     // no port address, the chosen back-end unusable, or the port failed
    Refused = 4,  // the setup file is for the Vorel firmware, which takes no upload
    Output = 5,   // standard output or standard error could not be written (a full disk)
    Cut = 6,      // the board did not get a message whole: a pause cut it (a stopped process)
    // a real port and no watchdog that could switch the board off after the tool's death:
    // nothing was sent
    NoWatchdog = 7,
};

// The status of a port failure of the kind `fault`: every kind is the port's, and its message
// says which.
constexpr ExitCode exitCodeFor(port::PortFault fault) {
    switch (fault) {
        case port::PortFault::NoAddress:
        case port::PortFault::NotAnIoAddress:
        case port::PortFault::Fenced:
        case port::PortFault::AccessNotGranted:
        case port::PortFault::DeviceMissing:
        case port::PortFault::NoPermission:
        case port::PortFault::NoParallelPort:
        case port::PortFault::Busy:
        case port::PortFault::Locked:
        case port::PortFault::CannotOpen:
        case port::PortFault::RecordUnwritable:
        case port::PortFault::UnknownAddress:
        case port::PortFault::AccessFailed:
            break;
    }
    return ExitCode::Port;
}

// A terminating signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT...) arrived during a transfer: the
// transfer was finished, the lines idled, and the tool ends with 128 + the signal's number (130,
// 143, 129, 131...), as a shell reports a command ended by that signal.
inline ExitCode interruptedBy(int signalNumber) {
    return static_cast<ExitCode>(128 + signalNumber);
}

inline int exitStatus(ExitCode code) {
    return static_cast<int>(code);
}

}  // namespace quellar::cli
