/*
 * Builds the entries and descriptions of the command-line help. The overrides put a name or usage
 * text together and hand it to helpLine, which aligns the description beside or below it and has
 * wrapped break it into lines. Widths are counted in characters throughout, and no state is kept
 * between calls.
 */
#include "help_formatter.h"

namespace quellar::cli {

namespace {

constexpr std::size_t kLineWidth = 100;

// UTF-8 continuation bytes add no character.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// "  name" in the left column, the description beside it, or below it when the name is too wide.
std::string helpLine(const std::string& name, std::string_view description, std::size_t column) {
    std::string line = "  " + name;
    const std::size_t used = characters(line);
    if (description.empty()) {
        return line + '\n';
    }
    // At least one blank must fit between name and description. With column 30, a name part of 29
    // characters gets one blank, one of 30 sends the description to the next line; this also keeps
    // column - used from wrapping below zero.
    if (used + 1 > column) {
        line += '\n' + std::string(column, ' ');
    } else {
        line += std::string(column - used, ' ');
    }
    return line + wrapped(description, column, kLineWidth) + '\n';
}

}  // namespace

std::string commandUsage(const CLI::App& command) {
    std::string usage = command.get_name();
    for (const CLI::Option* argument :
         command.get_options([](const CLI::Option* option) { return option->get_positional(); })) {
        usage += " " + argument->get_name();
    }
    return usage;
}

std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
    // Adding 20 on the left avoids an unsigned underflow when indent exceeds width. Width 100 and
    // indent 30 leave 70; indent 90 still gets 20, so such lines run past the width.
    const std::size_t room = width > indent + 20 ? width - indent : 20;
    std::string result;
    std::size_t lineLength = 0;
    while (!text.empty()) {
        if (text.front() == '\n') {
            result += '\n' + std::string(indent, ' ');
            lineLength = 0;
            text.remove_prefix(1);
            continue;
        }
        // Blanks are dropped here and a single one is put back between words, so runs of blanks
        // shrink to one.
        if (text.front() == ' ') {
            text.remove_prefix(1);
            continue;
        }
        const std::string_view word = text.substr(0, text.find_first_of(" \n"));
        text.remove_prefix(word.size());
        const std::size_t length = characters(word);
        // A word longer than the room is kept whole on a line of its own; testing lineLength first
        // avoids an empty line before it.
        if (lineLength > 0 && lineLength + 1 + length > room) {
            result += '\n' + std::string(indent, ' ');
            lineLength = 0;
        } else if (lineLength > 0) {
            result += ' ';
            ++lineLength;
        }
        result += word;
        lineLength += length;
    }
    return result;
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
    return helpLine(make_option_name(option, isPositional) + make_option_opts(option),
                    make_option_desc(option), get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
    // The arguments with the command, so that the overview alone shows how to call it.
    return helpLine(commandUsage(*command), command->get_description(), get_column_width());
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    const std::string description = app->get_description();
    return description.empty() ? std::string() : wrapped(description, 0, kLineWidth) + "\n\n";
}

}  // namespace quellar::cli
