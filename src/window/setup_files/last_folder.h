#pragma once

#include <QString>
#include <optional>

#include "window/form/environment.h"

namespace quellar::window::setup_files {

// The folder the setup-file dialogs start in: that of the file last chosen, kept during the run
// and stored with the operator's other choices at shutdown, so that a folder of setups is not
// sought afresh every time. The proposed file name is not remembered.
class LastFolder {
  public:
    // Start-up: the folder an earlier run stored, if any.
    void restore(form::SettingsStore& settings);
    // Shutdown: the folder to store with the other choices, or nothing while none was ever
    // known.
    std::optional<form::SettingsValue> toStore() const;

    // The folder of `filePath`, made absolute against the working folder.
    void remember(const QString& filePath);

    // Where a dialog starts now: the folder, if it is still there; else the working folder, as
    // on a first run. A folder that is gone (a removed stick, a share not mounted yet) is kept
    // and stored all the same, so that it is back once the folder is.
    QString startFolder() const;

  private:
    QString m_folder;
};

}  // namespace quellar::window::setup_files
