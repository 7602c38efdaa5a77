#pragma once

#include <optional>
#include <string>

#include "console.h"
#include "core/setupfile/open_state.h"

namespace quellar::cli {

// Opens the setup file at `path` the way the window's open command does right after start-up,
// and tells on the console what the window would show: a missing file, a file that cannot be
// read, a value that the window refuses (each ends the command: nothing), and, as warnings, a
// file that ends before its 22nd value and a special function the edition does not allow.
std::optional<setupfile::SetupOpenResult> openAtStartUp(const std::string& path, Console& console);

// "5.0.3".
std::string firmwareVersionText(const setupfile::SetupState& state);

}  // namespace quellar::cli
