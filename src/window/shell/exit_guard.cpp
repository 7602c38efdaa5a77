/*
 * Routes the process's exit() into the unattended end of the one guarded lifecycle, through a
 * file-wide pointer that a guard sets and its destructor clears.
 */
#include "window/shell/exit_guard.h"

#include <cstdlib>

#include "window/shell/lifecycle.h"

namespace quellar::window::shell {

namespace {

Lifecycle* g_guarded = nullptr;
bool g_throughExit = false;

void endGuarded() {
    if (g_guarded != nullptr) {
        // Set before the shutdown, so that code running in it already sees this.
        g_throughExit = true;
        g_guarded->endWithoutEventLoop();
    }
}

}  // namespace

ExitGuard::ExitGuard(Lifecycle& lifecycle) {
    static const bool registered = std::atexit(endGuarded) == 0;
    if (registered) {
        g_guarded = &lifecycle;
    }
}

ExitGuard::~ExitGuard() {
    g_guarded = nullptr;
}

bool ExitGuard::endingThroughExit() {
    return g_throughExit;
}

}  // namespace quellar::window::shell
