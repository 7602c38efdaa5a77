/*
 * Settles at start-up which port the program runs on and opens it, telling the operator of trouble
 * only through the returned notices. The kernel's ports have to be listed first, because the
 * stored index counts through the standard items followed by those extra ones. The address found
 * that way and the chosen back-end then go to link::selectPort. When no port comes back, a
 * simulated one takes its place.
 */
#include "window/link/port_startup.h"

#include <string>

#include "core/app/language.h"
#include "core/app/stored_choices.h"
#include "core/link/lpt_address.h"
#include "core/link/port_choice.h"
#include "core/link/port_discovery.h"
#include "core/link/simulated_port.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/form/texts.h"

namespace quellar::window {

namespace {

QStringList standardLptItems() {
    QStringList items;
    for (const std::string_view item : link::kStandardLptItems) {
        // A string_view need not end in a null character, so the length goes along with the
        // pointer.
        items << QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    }
    return items;
}
// Kept by hand in step with the first entry of link::kStandardLptItems: storedLptBase returns it
// without looking at the list.
constexpr std::uint32_t kFirstStandardBase = 0x378;

const char* const kOnSimulatedPort =
    QT_TRANSLATE_NOOP("Quellar", "A program szimulált porton fut.");

// Keeps a missing setting apart from one stored as empty text; chosenBackEnd gives no notice for a
// missing one.
std::optional<std::string> storedText(SettingsStore& settings, const QString& key) {
    const std::optional<QString> stored = settings.value(settings_keys::kSection, key);
    if (!stored) {
        return std::nullopt;
    }
    return stored->toStdString();
}

// The address of the item that start-up selects from the stored "LPT" index. Without a
// selection the port is opened for the first item, the one the operator is most likely to pick.
std::uint32_t storedLptBase(SettingsStore& settings, const QStringList& extraItems) {
    // The order counts: with n standard items, index n is the first extra one. Putting the extra
    // items in front would shift what a stored index selects.
    const QStringList items = standardLptItems() + extraItems;
    const std::optional<std::string> stored = storedText(settings, settings_keys::kLpt);
    const std::optional<int> index =
        app::lptIndexFromStored(stored, static_cast<int>(items.size()));
    if (index) {
        if (const auto base = link::lptBase(items.at(*index).toStdString())) {
            return *base;
        }
    }
    return kFirstStandardBase;
}

// The first source that parses wins. A command-line text that does not parse is passed over
// without a notice, and the setting decides. The empty PortChoice stands for "auto" and comes back
// both without a setting and with one that does not parse; only the second adds a notice.
link::PortChoice chosenBackEnd(SettingsStore& settings,
                               const std::optional<QString>& commandLineChoice,
                               QStringList& notices) {
    if (commandLineChoice) {
        if (const auto choice = link::parsePortChoice(commandLineChoice->toStdString())) {
            return *choice;
        }
    }
    const std::optional<std::string> stored = storedText(settings, settings_keys::kPort);
    if (!stored) {
        return {};
    }
    if (const auto choice = link::parsePortChoice(*stored)) {
        return *choice;
    }
    notices << QString::fromStdString(link::invalidPortChoiceMessage(*stored)) +
                   Texts::tr(" A program az „auto” választással indul.");
    return {};
}

}  // namespace

StartupPort openStartupPort(link::SystemCalls& calls, SettingsStore& settings,
                            const std::optional<QString>& commandLineChoice) {
    StartupPort startup;
    for (const std::string& item : link::extraLptItems(link::listKernelPorts(calls))) {
        startup.extraLptItems << QString::fromStdString(item);
    }
    startup.lptBase = storedLptBase(settings, startup.extraLptItems);

    const link::PortChoice choice = chosenBackEnd(settings, commandLineChoice, startup.notices);
    link::PortSelection selection = link::selectPort(calls, choice, startup.lptBase);
    // The failure text and the missing port are tested separately, so a failed opening can leave
    // two notices: the reason first, then what the program runs on instead.
    if (!selection.failure.empty()) {
        startup.notices << QString::fromStdString(selection.failure);
    }
    if (!selection.port) {
        startup.notices << Texts::tr(kOnSimulatedPort);
        // Filled by position, so the values must follow the order PortSelection expects. The old
        // failure text is already in the notices and is not lost here.
        selection = {std::make_unique<link::SimulatedPort>(),
                     app::translate("Quellar", "Szimulált port"),
                     true,
                     {},
                     {link::PortChoice::Kind::Simulated, {}}};
    }
    startup.port = std::move(selection.port);
    startup.name = QString::fromStdString(selection.displayName);
    startup.simulated = selection.simulated;
    startup.backEnd = selection.opened;
    return startup;
}

}  // namespace quellar::window
