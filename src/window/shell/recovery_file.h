#pragma once

#include <QString>

#include "core/setupfile/setup_writer.h"

namespace quellar::window::shell {

// When the program has to end without asking (a signal, the end of the desktop session) while
// the parameter set is unsaved, the set is kept in a setup file beside the user's settings, and
// the next start offers to open it.

// "<folder of the settings file>/<app>-recovery.pwm", beside the user's `settingsFile`.
QString defaultRecoveryFile(const QString& settingsFile, const QString& applicationName);

// The 22 lines of a setup file, written in full or not at all; the folder is made if needed.
bool writeRecoveryFile(const QString& path, const setupfile::SetupLines& lines);

}  // namespace quellar::window::shell
