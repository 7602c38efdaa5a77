#pragma once

namespace quellar::watchdog {

// Starts the watchdog (link/watchdog.h) as a child process and returns the write end of its
// pipe, or -1 when no process could be started (the program then runs without it). Call it
// before any thread is started, as the child goes on from a copy of the calling process. The
// child ignores the signals that end the window the orderly way (a Ctrl-C in the terminal
// reaches both), holds no port and no other file of the program, and ends with the pipe.
int startWatchdog();

// Tells the watchdog that the board has been switched off the orderly way; it then ends without
// writing anything.
void tellWatchdogDone(int writeEnd);

}  // namespace quellar::watchdog
