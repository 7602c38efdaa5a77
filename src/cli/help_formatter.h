#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace quellar::cli {

// CLI11's help layout, with the columns counted in characters rather than bytes (the texts are
// Hungarian UTF-8) and long descriptions wrapped at word boundaries to fit a terminal.
class HelpFormatter final : public CLI::Formatter {
  public:
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_description(const CLI::App* app) const override;
};

// "coil TENGELY FÁZIS": the command and the names of its arguments.
std::string commandUsage(const CLI::App& command);

// `text` broken into lines of at most `width` characters; every line after the first is indented
// by `indent` blanks, and so is every line of the text's own line breaks.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width);

}  // namespace quellar::cli
