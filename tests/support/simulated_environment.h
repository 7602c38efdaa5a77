#pragma once

#include <QString>

#include "core/port/port.h"
#include "core/port/system_calls.h"
#include "core/timing/clock.h"
#include "held_ticks.h"
#include "window/form/environment.h"

namespace quellar::testing {

// What the window runs on in a test: the test's fakes, shown to the operator as the simulated
// port; no executable folder, recovery file or process end unless the test sets them. The
// generator's ticks are the test's to run.
inline window::form::Environment simulatedEnvironment(window::form::Dialogs& dialogs,
                                                      window::form::SettingsStore& settings,
                                                      timing::Clock& clock, port::Port& port) {
    return {.dialogs = dialogs,
            .settings = settings,
            .clock = clock,
            .port = port,
            .systemCalls = port::systemCalls(),
            .portName = QStringLiteral("Szimulált port"),
            .portIsSimulated = true,
            .executableFolder = QString(),
            .generatorTicks = HeldTicks::make};
}

}  // namespace quellar::testing
