/*
 * Settles at start-up which port back-end the program drives and at which address. The kernel's
 * ports are listed first, because their extra LPT items take part in turning the stored index into
 * an address. That address and the chosen back-end then go together to port_survey::selectPort.
 * When no port comes back, a simulated one takes its place, so the caller gets a usable port in
 * either case, and what went wrong travels along as notices.
 */
#include "window/port_tools/port_startup.h"

#include <string>

#include "core/app/stored_choices.h"
#include "core/i18n/language.h"
#include "core/port/kernel_ports.h"
#include "core/port/lpt_address.h"
#include "core/port/simulated_port.h"
#include "core/port_survey/port_choice.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/form/texts.h"

namespace quellar::window::port_tools {

namespace {

QStringList standardLptItems() {
    QStringList items;
    for (const std::string_view item : port::kStandardLptItems) {
        items << QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
    }
    return items;
}
constexpr std::uint32_t kFirstStandardBase = 0x378;

const char* const kOnSimulatedPort =
    QT_TRANSLATE_NOOP("Quellar", "A program szimulált porton fut.");

// An absent setting stays distinct from one that is stored but empty: the first gives nullopt, the
// second an empty string that goes on to the parser.
std::optional<std::string> storedText(form::SettingsStore& settings, const QString& key) {
    const std::optional<QString> stored = settings.value(form::settings_keys::kSection, key);
    if (!stored) {
        return std::nullopt;
    }
    return stored->toStdString();
}

// The address of the item that start-up selects from the stored "LPT" index. Without a
// selection the port is opened for the first item, the one the operator is most likely to pick.
std::uint32_t storedLptBase(form::SettingsStore& settings, const QStringList& extraItems) {
    // The stored index counts through the standard items and then the extra ones, so this order
    // must match the list the index was saved from.
    const QStringList items = standardLptItems() + extraItems;
    const std::optional<std::string> stored = storedText(settings, form::settings_keys::kLpt);
    const std::optional<int> index =
        app::lptIndexFromStored(stored, static_cast<int>(items.size()));
    if (index) {
        if (const auto base = port::lptBase(items.at(*index).toStdString())) {
            return *base;
        }
    }
    // Reached without an index, and also when the selected item's text gives no address.
    return kFirstStandardBase;
}

// A command-line choice that does not parse is passed over without a notice, and the setting
// decides. A missing setting is normal and gives the default choice silently; only a stored text
// that does not parse adds a notice.
port_survey::PortChoice chosenBackEnd(form::SettingsStore& settings,
                                      const std::optional<QString>& commandLineChoice,
                                      QStringList& notices) {
    if (commandLineChoice) {
        if (const auto choice = port_survey::parsePortChoice(commandLineChoice->toStdString())) {
            return *choice;
        }
    }
    const std::optional<std::string> stored = storedText(settings, form::settings_keys::kPort);
    if (!stored) {
        return {};
    }
    if (const auto choice = port_survey::parsePortChoice(*stored)) {
        return *choice;
    }
    notices << QString::fromStdString(port_survey::invalidPortChoiceMessage(*stored)) +
                   form::Texts::tr(" A program az „auto” választással indul.");
    return {};
}

}  // namespace

StartupPort openStartupPort(port::SystemCalls& calls, form::SettingsStore& settings,
                            const std::optional<QString>& commandLineChoice) {
    StartupPort startup;
    for (const std::string& item : port::extraLptItems(port::listKernelPorts(calls))) {
        startup.extraLptItems << QString::fromStdString(item);
    }
    startup.lptBase = storedLptBase(settings, startup.extraLptItems);

    const port_survey::PortChoice choice =
        chosenBackEnd(settings, commandLineChoice, startup.notices);
    port_survey::PortSelection selection = port_survey::selectPort(calls, choice, startup.lptBase);
    // Tested apart from the port itself, and before the selection is replaced below, which would
    // lose the message. The operator so reads the reason first and then that the program runs
    // simulated.
    if (selection.failure) {
        startup.notices << QString::fromStdString(selection.failure->message);
    }
    if (!selection.port) {
        // The constant is only marked for translation where it is defined; the lookup happens
        // here.
        startup.notices << form::Texts::tr(kOnSimulatedPort);
        // The whole selection is replaced, not just its port, so that name, simulated flag,
        // back-end and lock all describe the simulated port. The address in lptBase stays as
        // selected.
        selection = {std::make_unique<port::SimulatedPort>(),
                     i18n::translate("Quellar", "Szimulált port"),
                     true,
                     {},
                     {port_survey::PortChoice::Kind::Simulated, {}},
                     {}};
    }
    startup.port = std::move(selection.port);
    startup.name = QString::fromStdString(selection.displayName);
    startup.simulated = selection.simulated;
    startup.backEnd = selection.opened;
    startup.lock = std::move(selection.lock);
    return startup;
}

}  // namespace quellar::window::port_tools
