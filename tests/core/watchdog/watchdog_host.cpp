// A program that is nothing but the watchdog mode, for starting the real watchdog process in tests.
#include <cstdlib>

#include "core/watchdog/watchdog_process.h"

int main(int argc, char* argv[]) {
    return quellar::watchdog::runIfWatchdog(argc, argv).value_or(EXIT_FAILURE);
}
