#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace quellar::cli {

// What was wrong with the command line, in the tool's language, from the kind of the parser's
// failure and what the parse left in `app`: an unknown command or option, a surplus argument, a
// missing argument or option value, an option given twice, or a value that the option's own
// check refused (that check speaks the tool's language already). The parser's own texts are English
// and never shown.
std::string usageFailure(const CLI::App& app, const CLI::ParseError& failure);

}  // namespace quellar::cli
