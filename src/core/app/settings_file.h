#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/ini_text.h"
#include "core/files/file_bytes.h"

// The per-user settings file of the window, which quellar-cli reads too: found, read and
// written the same way by both, so that they take the same values from the same file.
namespace quellar::app {

// Where every program keeps its settings: $XDG_CONFIG_HOME, else $HOME/.config; empty when
// neither is set. Takes the variables' values (null when unset).
std::string configurationFolder(const char* xdgConfigHome, const char* home);

// <configurationFolder>/<application>/<application>.ini; empty without a folder.
std::string settingsFilePath(const std::string& configFolder, std::string_view application);

// The name a damaged settings file is kept under before a fresh one takes its place.
std::string damagedCopyPath(const std::string& path);

// The settings file as read at start-up. A missing file is no fault: every key takes its default.
class SettingsFile {
  public:
    // Reads the file at `path`; `configFolder` bounds where it may be written (see refusal()).
    SettingsFile(std::string path, std::string configFolder);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Sets the value and writes the whole file at once; false when it could not be written.
    // A damaged file is first renamed to damagedCopyPath(); if that fails nothing is written.
    bool setValue(std::string_view section, std::string_view key, std::string value);
    // Sets several values of a section and writes the whole file once for all of them, as
    // setValue() does; no write at all when the file holds every one of them already (a file
    // to be replaced, or one whose last write failed, is written all the same). False when it
    // could not be written.
    bool setValues(std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& values);

    // What was wrong with the file, for the operator: which file and which lines (or why it
    // could not be read). Empty for a sound or a missing file. Both texts are put together when
    // asked for, in the language chosen after the file was read.
    std::string damage() const;
    // Why the file is not written in this run, for the operator; empty when it may be written.
    std::string refusal() const;
    // Why the last write failed (the file and the system's reason), for the operator; empty when
    // it succeeded or none was tried.
    std::string writeFailure() const;
    const std::string& path() const { return m_path; }

  private:
    bool write();

    std::string m_path;
    std::string m_configFolder;
    IniDocument m_document;
    files::ReadStatus m_readStatus = files::ReadStatus::Missing;
    int m_readError = 0;
    bool m_tooLong = false;
    std::vector<IniProblem> m_problems;
    std::string m_refusedLink;  // the link that leads out of reach, see settingsWriteRefusal()
    bool m_keepDamaged = false;
    int m_writeError = 0;  // the errno of the last write, 0 when it succeeded
};

// The refusal for a process running as root whose configuration folder belongs to another user
// (as under `sudo -E`): the settings file or its folder reached through a symbolic link that
// leads out of the configuration folder would let root overwrite any file of the system.
// Empty when writing is fine.
std::string settingsWriteRefusal(const std::string& path, const std::string& configFolder);

}  // namespace quellar::app
