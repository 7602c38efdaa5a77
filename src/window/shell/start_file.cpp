#include "window/shell/start_file.h"

#include <QFileInfo>

#include "window/setup_files/setup_file_commands.h"
#include "window/shell/lap.h"
#include "window/shell/lifecycle.h"
#include "window/shell/recovery_file.h"

namespace quellar::window::shell {

void openAtStart(Lap& lap, const std::optional<QString>& setupFile) {
    // The kept set first, so that the operator decides on it before the file asked for takes
    // the window.
    const QString recoveryFile = lap.environment().recoveryFile;
    const bool kept = !recoveryFile.isEmpty() && QFileInfo(recoveryFile).isFile();
    lap.lifecycle().offerRecovery();
    if (!setupFile) {
        return;
    }
    // The file replaces the set in the window as opening from the menu would; a kept set the
    // operator has just taken back goes into the recovery file again rather than being lost,
    // and is offered at the next start.
    if (kept && lap.state().modified && QFileInfo::exists(*setupFile)) {
        writeRecoveryFile(recoveryFile, lap.setupFiles().currentLines());
    }
    lap.setupFiles().openFile(*setupFile);
}

}  // namespace quellar::window::shell
