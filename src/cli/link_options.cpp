/*
 * Turns option texts and stored choices into the port address, board revision and port choice that
 * a command drives. resolveTarget lists the kernel's ports, lets itemFor pick one LPT text, and
 * converts that text to a base address before it fills in the rest. parseLptOption only tells an
 * index from an address; whether the index exists is checked in itemFor, which knows the list. A
 * failure is told where it is found, and its exit code goes back with the empty result.
 */
#include "link_options.h"

#include "core/i18n/language.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/app/stored_choices.h"
#include "core/port/address_text.h"
#include "core/port/kernel_ports.h"
#include "core/port/lpt_address.h"

namespace quellar::cli {

namespace {

// The lambda takes unsigned char because std::isdigit is undefined for negative values, which the
// bytes of UTF-8 letters can be. An empty text does not count as digits.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The text must start with its two-character prefix, which parseLptOption has checked; from_chars
// does not accept "0x" itself.
std::optional<std::uint32_t> cHexAddress(std::string_view text) {
    const std::string_view digits = text.substr(2);
    std::uint32_t address = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), address, 16);
    // from_chars stops at the first character that is no hex digit, so "0x37G" would pass as 0x37
    // without the comparison of stop with the end.
    if (digits.empty() || error != std::errc{} || stop != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // The same range the LPT list accepts: an x86 I/O address other than 0.
    return port::lptBase(port::lptItemText(address));
}

std::string indexedItems(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(i) + " = " + items[i];
    }
    return text;
}

// The LPT item that the option or the stored index selects; nothing, with the failure told,
// when none is selected.
std::optional<std::string> itemFor(const LinkOptions& options, const StoredChoices& stored,
                                   const std::vector<std::string>& items, Console& console,
                                   ExitCode& failure) {
    if (options.lpt.empty()) {
        const std::optional<int> index =
            app::lptIndexFromStored(stored.lpt, static_cast<int>(items.size()));
        if (!index) {
            tellError(console,
                      i18n::translate(
                          "Quellar",
                          "Nincs kiválasztott LPT port cím (a beállításokban LPT=-1): adja meg a "
                          "--lpt kapcsolóval, például --lpt 0."));
            failure = exitCodeFor(port::PortFault::NoAddress);
            return std::nullopt;
        }
        // The index is used without another check; it relies on lptIndexFromStored keeping it
        // below the item count passed in.
        return items[static_cast<std::size_t>(*index)];
    }
    const auto lptChoice = parseLptOption(options.lpt);
    if (!lptChoice) {
        tellError(console, invalidLptMessage(options.lpt));
        failure = ExitCode::Usage;
        return std::nullopt;
    }
    // An address need not be in the list. It is written in the list's form so that resolveTarget
    // can treat it like a listed item.
    if (const auto* address = std::get_if<std::uint32_t>(&*lptChoice)) {
        return port::lptItemText(*address);
    }
    const std::size_t index = std::get<std::size_t>(*lptChoice);
    // Unlike a stored index, an option index beyond the list is an error: with three items, "--lpt
    // 3" is refused and the message shows the valid indexes.
    if (index >= items.size()) {
        tellError(console, i18n::translate("Quellar", "A(z) --lpt ") + options.lpt +
                               i18n::translate("Quellar", " nem választ tételt az LPT listából (") +
                               indexedItems(items) + ").");
        failure = ExitCode::Usage;
        return std::nullopt;
    }
    return items[index];
}

port_survey::PortChoice choiceFor(const LinkOptions& options, const StoredChoices& stored,
                                  Console& console) {
    if (!options.port.empty()) {
        return port_survey::parsePortChoice(options.port).value_or(port_survey::PortChoice{});
    }
    // The stored text is looked at only when --port is absent, so a bad stored value gives no
    // warning to a command that names its port.
    if (const auto choice = port_survey::parsePortChoice(stored.port)) {
        return *choice;
    }
    tellWarning(console, i18n::translate("Quellar", "a beállítások Port értéke: ") +
                             port_survey::invalidPortChoiceMessage(stored.port) +
                             i18n::translate("Quellar", " Az auto érvényes."));
    return {};
}

}  // namespace

std::optional<PortOption> parseLptOption(std::string_view text) {
    // Digits alone are always an index: "378" means item 378, while "0x378" and "&H378" are
    // addresses.
    if (allDigits(text)) {
        std::size_t index = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        // With only digits in the text, the one possible error is a number too large for size_t.
        if (error != std::errc{}) {
            return std::nullopt;
        }
        return PortOption{index};
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        if (const auto address = cHexAddress(text)) {
            return PortOption{*address};
        }
        return std::nullopt;
    }
    if (text.starts_with('&')) {
        if (const auto address = port::lptBase(text)) {
            return PortOption{*address};
        }
    }
    return std::nullopt;
}

std::string invalidLptMessage(std::string_view text) {
    return i18n::translate("Quellar", "ismeretlen LPT port: \"") + std::string(text) +
           i18n::translate(
               "Quellar",
               "\"; az LPT lista indexe (0, 1, 2, ...) vagy egy cím (&H378, 0x378) lehet");
}

// The standard items come first, so further kernel ports never shift their indexes.
std::vector<std::string> lptItems(const std::vector<port::KernelPort>& kernelPorts) {
    std::vector<std::string> items(port::kStandardLptItems.begin(), port::kStandardLptItems.end());
    for (std::string& extra : port::extraLptItems(kernelPorts)) {
        items.push_back(std::move(extra));
    }
    return items;
}

ResolvedTarget resolveTarget(const LinkOptions& options, const StoredChoices& stored,
                             port::SystemCalls& calls, Console& console) {
    // This one listing serves both the LPT items and the lookup of the control register, so the
    // two agree.
    const auto ports = port::listKernelPorts(calls);
    ExitCode failure = ExitCode::Ok;
    const auto item = itemFor(options, stored, lptItems(ports), console, failure);
    if (!item) {
        return {std::nullopt, failure};
    }
    const auto base = port::lptBase(*item);
    if (!base) {
        tellError(console, i18n::translate("Quellar", "A(z) ") + *item +
                               i18n::translate("Quellar", " nem I/O port cím (1..0xFFFF)."));
        return {std::nullopt, exitCodeFor(port::PortFault::NotAnIoAddress)};
    }
    std::vector<std::uint32_t> kernelBases;
    for (const port::KernelPort& port : ports) {
        kernelBases.push_back(port.base);
    }
    LinkTarget target;
    target.base = *base;
    // When lptControl finds no control register, it is taken as two above the base: 0x37A for
    // 0x378.
    target.control = port::lptControl(*base, kernelBases).value_or(*base + 2);
    target.lptItem = *item;
    target.revision = options.pcb.empty() ? stored.revision : board::revisionFromText(options.pcb);
    // Chosen last, so a warning about the stored port appears only once an address is settled.
    target.choice = choiceFor(options, stored, console);
    return {target, ExitCode::Ok};
}

}  // namespace quellar::cli
