#pragma once

#include <QString>

#include "core/link/clock.h"
#include "core/link/port.h"
#include "core/link/system_calls.h"
#include "held_ticks.h"
#include "window/form/environment.h"

namespace quellar::testing {

// What the window runs on in a test: the test's fakes, shown to the operator as the simulated
// port; no executable folder, recovery file or process end unless the test sets them. The
// generator's ticks are the test's to run.
inline window::Environment simulatedEnvironment(window::Dialogs& dialogs,
                                                window::SettingsStore& settings, link::Clock& clock,
                                                link::Port& port) {
    return {.dialogs = dialogs,
            .settings = settings,
            .clock = clock,
            .port = port,
            .systemCalls = link::systemCalls(),
            .portName = QStringLiteral("Szimulált port"),
            .portIsSimulated = true,
            .executableFolder = QString(),
            .generatorTicks = HeldTicks::make};
}

}  // namespace quellar::testing
