/*
 * Registers a single atexit handler per process that calls endWithoutEventLoop on the Lifecycle of
 * the latest guard, and does nothing once a guard has been destroyed.
 */
#include "window/app/exit_guard.h"

#include <cstdlib>

#include "window/app/lifecycle.h"

namespace quellar::window {

namespace {

Lifecycle* g_guarded = nullptr;

void endGuarded() {
    if (g_guarded != nullptr) {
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

}  // namespace quellar::window
