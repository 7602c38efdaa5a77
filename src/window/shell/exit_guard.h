#pragma once

namespace quellar::window::shell {

class Lifecycle;

// Qt's X11 plugin ends the process with exit(1) when the connection to the X server breaks,
// and a library may do the same. Every end of the program's own bypasses exit(), so while a
// guard lives, an exit() that reaches the end of the process runs the unattended shutdown
// (Lifecycle::endWithoutEventLoop) first: the board is switched off, the choices are stored and
// an unsaved set goes into the recovery file, as after a signal. One guard at a time.
class ExitGuard {
  public:
    explicit ExitGuard(Lifecycle& lifecycle);
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;

    // Whether the end under way came through exit(): the display went away or a library gave
    // up, which the process's status must not report as success.
    static bool endingThroughExit();
};

}  // namespace quellar::window::shell
