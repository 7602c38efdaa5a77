#include "console.h"

#include "core/i18n/language.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace quellar::cli {

namespace {

// A window message's lines are joined by CR LF; on the terminal they become one line. A line that
// ends a sentence is followed by a blank; one that does not (a file name, a damaged line of a
// list) by "; ", so that it does not run into the next.
std::string oneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (message.substr(at, 2) == "\r\n") {
            const bool sentenceEnds = !line.empty() && std::string_view(".!?").find(line.back()) !=
                                                           std::string_view::npos;
            line += sentenceEnds ? " " : "; ";
            ++at;
        } else {
            line += message[at];
        }
    }
    return line;
}

}  // namespace

void tellError(Console& console, std::string_view message) {
    console.err << "quellar-cli: " << oneLine(message) << '\n';
}

void tellWarning(Console& console, std::string_view message) {
    console.err << i18n::translate("Quellar", "quellar-cli: figyelmeztetés: ") << oneLine(message)
                << '\n';
}

bool outputWritten(Console& console) {
    console.out.flush();
    if (!console.out) {
        tellError(console,
                  i18n::translate("Quellar", "az eredmény nem írható ki (szabványos kimenet): ") +
                      std::strerror(console.outClosed ? EBADF : errno));
    }
    console.err.flush();
    return console.out && console.err;
}

}  // namespace quellar::cli
