#pragma once

// What the tool's exit status tells a script. The --help text and docs/cli.md list the same.
namespace quellar::cli {

enum class ExitCode : int {
    Ok = 0,
    Usage = 1,    // unknown command, option or value
    File = 2,     // the setup file cannot be read or is refused; the trace file cannot be written
    Port = 3,     // no port address, the chosen back-end unusable, or the port failed
    Refused = 4,  // the setup file is for the Vorel firmware, which takes no upload
    Output = 5,   // standard output or standard error could not be written (a full disk)
};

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
