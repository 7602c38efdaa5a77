#include "console.h"

#include <string>

namespace quellar::cli {

namespace {

std::string oneLine(std::string_view message) {
    std::string line(message);
    for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at)) {
        line.replace(at, 2, " ");
    }
    return line;
}

}  // namespace

void tellError(Console& console, std::string_view message) {
    console.err << "quellar-cli: " << oneLine(message) << '\n';
}

void tellWarning(Console& console, std::string_view message) {
    console.err << "quellar-cli: figyelmeztetés: " << oneLine(message) << '\n';
}

}  // namespace quellar::cli
