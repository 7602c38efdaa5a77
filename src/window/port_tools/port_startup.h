#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/port/port.h"
#include "core/port/port_lock.h"
#include "core/port_survey/port_choice.h"

namespace quellar::port {
class SystemCalls;
}  // namespace quellar::port

namespace quellar::window::form {
class SettingsStore;
}  // namespace quellar::window::form

namespace quellar::window::port_tools {

// The port the window runs on, chosen once at start-up.
struct StartupPort {
    std::unique_ptr<port::Port> port;  // never null
    QString name;                      // what the window shows as the port in use
    bool simulated = true;
    port_survey::PortChoice backEnd;  // the back-end opened, as another process can open it again
    std::uint32_t lptBase = 0;        // the address the port was opened for
    QStringList extraLptItems;        // `LPT` items of the kernel's ports at other addresses
    QStringList notices;              // what the operator is told before the window takes input
    std::unique_ptr<port::PortLock> lock;  // the port's lock, for the window and its watchdog
};

// The back-end named by `commandLineChoice`, else by the setting "Port" (section "Setup"), else
// "auto", opened for the address of the `LPT` item that start-up selects from the stored index
// (the first item when it selects none). A stored choice that means nothing falls
// back to "auto"; a chosen back-end that cannot be opened leaves the window on the simulated
// port. Both are told in the notices. The command-line choice must have been checked with
// link::parsePortChoice.
StartupPort openStartupPort(port::SystemCalls& calls, form::SettingsStore& settings,
                            const std::optional<QString>& commandLineChoice);

}  // namespace quellar::window::port_tools
