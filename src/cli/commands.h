#pragma once

#include <string>

#include "console.h"
#include "core/board/messages.h"
#include "exit_code.h"
#include "link_options.h"
#include "stored_choices.h"

// The tool's commands. Each tells its results on the console's `out` and its failures on `err`.
namespace quellar::cli {

// What every command may use: the link options and the window's stored choices.
struct Invocation {
    LinkOptions link;
    StoredChoices stored;
};

// The upload the window sends right after opening `file` at start-up.
ExitCode runUpload(const Invocation& invocation, const std::string& file, Console& console);

// One coil command; `runOff` the three off commands that the window sends when it closes.
ExitCode runCoil(const Invocation& invocation, board::Axis axis, board::Coil coil,
                 Console& console);
ExitCode runOff(const Invocation& invocation, Console& console);

// The nine captions the window shows right after opening `file` at start-up.
ExitCode runFigures(const std::string& file, Console& console);

// Every port the system knows and what the program would use now.
ExitCode runPorts(const Invocation& invocation, Console& console);

struct TimingRequest {
    int seconds = 10;
    int load = 0;  // busy threads at normal priority during the check
};

// The timing check of this PC on simulated ports: its figures, its verdict and the histogram of
// the timing threads' lateness. Ok when the PC drives the board, TimingMissed when not.
ExitCode runTiming(const TimingRequest& request, Console& console);

}  // namespace quellar::cli
