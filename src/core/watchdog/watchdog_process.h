// Starting the watchdog as a process of its own, and the process's side: the watchdog mode.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace quellar::watchdog {

// The hidden argument that starts a program's executable as a watchdog:
// "<executable> --watchdog <pipe descriptor> <lock descriptor or -> [<ready descriptor>]"; the
// watchdog closes the ready descriptor once it listens on the pipe.
inline constexpr const char* kWatchdogArgument = "--watchdog";

struct WatchdogProcess {
    pid_t pid = -1;
    int writeEnd = -1;  // non-blocking: a watchdog that does not read never stops the program
    bool started() const { return pid > 0; }
};

// Starts `executable` (the program's own, by default) as the watchdog (watchdog.h) with a pipe
// to it and the port's lock descriptor (-1: none) handed over, so the lock is held until both
// have ended. The fork only rearranges descriptors and execs, so it may be called from a
// process with threads, such as a running Qt application. Returns a process that has not
// started when no process or pipe could be had or the executable could not be run (its exec
// failed, the child collected); the program then runs without it.
//
// With a `patience`, it returns once the watchdog has started up and listens on its pipe, or
// once the patience has run out: its exec and start-up take the processor for a while, which
// would stretch the phases of a message sent at once beyond the pause the board takes as the
// message's end.
WatchdogProcess startWatchdog(int portLock, const std::string& executable = "/proc/self/exe",
                              std::chrono::milliseconds patience = {});

// Tells the watchdog that the board has been switched off the orderly way; it then ends without
// writing anything. A stopped watchdog is continued first, and given a moment to take the word
// if its pipe is full.
void tellWatchdogDone(const WatchdogProcess& watchdog);

// At the top of main: when the program was started as a watchdog, runs it and returns its exit
// status. The watchdog then has a session and a process group of its own, so nothing aimed at
// the program's group or session reaches it, ignores every signal that would end it the
// orderly way (a logout's SIGHUP and SIGTERM, Ctrl-C, SIGQUIT...), holds nothing of the
// program's but the pipe and the lock, and ends only with the pipe. SIGKILL, and a kill of the
// whole control group, still end it.
std::optional<int> runIfWatchdog(int argc, char** argv);

// First thing in main: SIGCHLD back to its default. A parent that ignores it hands that on
// across exec, and the kernel then reaps a dead watchdog itself, so the program could not
// collect it and tell its end.
void resetChildSignal();

}  // namespace quellar::watchdog
