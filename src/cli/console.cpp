#include "console.h"

#include "app/language.h"

#include <string>

namespace quellar::cli {

namespace {

// A window message's lines are joined by CR LF; on the terminal they become one line.
std::string oneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (message.substr(at, 2) == "\r\n") {
            line += ' ';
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
    console.err << app::translate("Quellar", "quellar-cli: figyelmeztetés: ") << oneLine(message)
                << '\n';
}

}  // namespace quellar::cli
