/*
 * Turns a failed parse into one sentence for the user. The class of the exception chooses the
 * helper, and the helpers read the details from what the parse left in the app: arguments nobody
 * took, the commands that were recognised and the count of each option. So `app` must be the very
 * one whose parse threw, not parsed again since.
 */
#include "usage_failure.h"

#include "core/i18n/language.h"

#include <vector>

#include "help_formatter.h"

namespace quellar::cli {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string commandList(const CLI::App& app) {
    std::string list;
    // The empty filter makes CLI11 list the declared commands; without an argument, as in
    // unexpected(), get_subcommands gives only those found on the command line.
    for (const CLI::App* command : app.get_subcommands({})) {
        list += (list.empty() ? "" : ", ") + command->get_name();
    }
    return list;
}

// The first argument that nothing took.
std::string unexpected(const CLI::App& app) {
    // `true` also collects what was left over inside the commands, not just at the top level.
    const std::vector<std::string> left = app.remaining(true);
    if (left.empty()) {
        return i18n::translate("Quellar", "nem várt argumentum");
    }
    const std::string& first = left.front();
    // A lone "-" has size 1 and so counts as an argument, not as an option.
    if (first.size() > 1 && first.front() == '-') {
        return i18n::filledIn(i18n::translate("Quellar", "ismeretlen kapcsoló: %1"),
                              {quoted(first)});
    }
    // With no command recognised, the leftover word stands where a command belongs; otherwise the
    // command is known and the word is one too many.
    if (app.get_subcommands().empty()) {
        return i18n::filledIn(i18n::translate("Quellar", "ismeretlen parancs: %1; a parancsok: %2"),
                              {quoted(first), commandList(app)});
    }
    return i18n::filledIn(i18n::translate("Quellar", "fölösleges argumentum: %1"), {quoted(first)});
}

// The first argument of the given command that is missing.
std::string missingArgument(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands()) {
        for (const CLI::Option* argument : command->get_options([](const CLI::Option* option) {
                 return option->get_positional() && option->count() == 0;
             })) {
            return i18n::filledIn(
                i18n::translate("Quellar", "hiányzó argumentum: %1; használat: quellar-cli %2"),
                {argument->get_name(), commandUsage(*command)});
        }
    }
    // Reached when no command was recognised or its positional arguments all have a value.
    return i18n::translate("Quellar", "hiányzó argumentum");
}

// An option given without its value, or more than once: the parser names it first in its text.
std::string valueFailure(const CLI::App& app, const std::string& parserText) {
    for (const CLI::Option* option : app.get_options({})) {
        const std::string name = option->get_name();
        // The colon is part of the match, so that an option "--port" is not taken for the one in a
        // text that starts with "--portal:".
        if (option->get_positional() || !parserText.starts_with(name + ":")) {
            continue;
        }
        // Both faults arrive as the same exception class; only the count tells a repeated option
        // from one without its value.
        if (option->count() > 1) {
            return i18n::filledIn(i18n::translate("Quellar", "a kapcsoló többször szerepel: %1"),
                                  {name});
        }
        return i18n::filledIn(i18n::translate("Quellar", "hiányzik a kapcsoló értéke: %1 %2"),
                              {name, option->get_type_name()});
    }
    return i18n::translate("Quellar", "hiányzik egy kapcsoló értéke");
}

}  // namespace

std::string usageFailure(const CLI::App& app, const CLI::ParseError& failure) {
    // The four classes tested here derive directly from ParseError, so at most one cast succeeds
    // and their order does not matter.
    if (dynamic_cast<const CLI::ExtrasError*>(&failure) != nullptr) {
        return unexpected(app);
    }
    if (dynamic_cast<const CLI::RequiredError*>(&failure) != nullptr) {
        return missingArgument(app);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&failure) != nullptr) {
        return valueFailure(app, failure.what());
    }
    // "NAME: why", the why from the option's own check, in the tool's language.
    if (dynamic_cast<const CLI::ValidationError*>(&failure) != nullptr) {
        return failure.what();
    }
    return i18n::translate("Quellar", "a parancssor nem értelmezhető");
}

}  // namespace quellar::cli
