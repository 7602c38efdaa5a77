#pragma once

#include <ostream>
#include <string_view>

namespace quellar::cli {

// Where a command writes: results to `out`, messages and the progress bar to `err`, so that a
// script can take the results of stdout as they are.
struct Console {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;  // only a terminal gets the progress bar
    // The caller closed standard output: what is written to `out` is lost (lost_output.h).
    bool outClosed = false;
};

// "quellar-cli: <message>" on one line; the CR LF that joins the lines of the window's messages
// becomes a blank after a sentence's end and "; " after any other line.
void tellError(Console& console, std::string_view message);
// "quellar-cli: figyelmeztetés: <message>".
void tellWarning(Console& console, std::string_view message);

// Flushes both streams; false when a write to either failed at any time, which a script would
// otherwise take for a result. A failure of `out` is told on `err` while that still works.
bool outputWritten(Console& console);

}  // namespace quellar::cli
