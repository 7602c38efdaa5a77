#pragma once

#include <QString>
#include <optional>

namespace quellar::window::shell {

class Lap;

// What the window does once it is up, before the operator's first input: it offers the set that
// an earlier run kept unsaved, and then opens the setup file named on the command line (a
// double click on a *.pwm file in the file manager) as "Setup Megnyitás" opens a chosen file,
// with the same messages. A kept set taken back and then replaced by the file is kept again.
void openAtStart(Lap& lap, const std::optional<QString>& setupFile);

}  // namespace quellar::window::shell
