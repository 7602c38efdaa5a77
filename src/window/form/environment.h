#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/port/port_waiters.h"

namespace quellar::diagnostics {
class TickSource;
}  // namespace quellar::diagnostics

namespace quellar::port {
class Port;
class StallWatch;
class SystemCalls;
}  // namespace quellar::port

namespace quellar::session {
class BoardSession;
}  // namespace quellar::session

namespace quellar::timing {
class Clock;
class RealtimeBroker;
}  // namespace quellar::timing

namespace quellar::trace {
class RecordingPort;
}  // namespace quellar::trace

namespace quellar::window::form {

enum class MessageIcon { None, Exclamation, Question, Critical, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString title;
    QString text;  // lines joined by "\r\n"
};

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString filter;      // "Name (*.ext)|*.ext|..." as the setup-file commands give it
    QString presetName;  // the file name shown before every showing
    QString folder{};    // where the dialog starts; empty: the working folder
};

// Modal questions, file dialogs and the beep: everything the window asks of the desktop.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer message(const MessageRequest& request) = 0;
    // The chosen path, or nothing when the operator cancels.
    virtual std::optional<QString> fileName(const FileDialogRequest& request) = 0;
    virtual void beep() = 0;
    // A notice that does not hold the window: shown beside it, closed by the operator when he
    // likes. While the notice named `name` is still open, a new one replaces its text.
    virtual void notice(const QString& name, const MessageRequest& request) = 0;
};

// A value under its key, one of several stored together.
struct SettingsValue {
    QString key;
    QString value;
};

// The per-user store of string values addressed by section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& section, const QString& key) = 0;
    // Stores the value at once, as a choice the operator makes during the run is kept.
    virtual void setValue(const QString& section, const QString& key, const QString& value) = 0;
    // Stores several values of a section together, as the end of the run keeps the operator's
    // choices: one write of the store for all of them, none when it holds them all already.
    virtual void setValues(const QString& section, const QList<SettingsValue>& values) = 0;
    // Why the last write did not reach the store, for the operator; empty when it did.
    virtual QString writeFailure() const { return {}; }
};

// What the window reaches outside itself. The real program passes the desktop's dialogs, the
// user's settings file and the parallel port; tests pass fakes.
struct Environment {
    Dialogs& dialogs;
    SettingsStore& settings;
    timing::Clock& clock;
    port::Port& port;
    // The kernel's view of the machine's ports, for the port check and the port monitor.
    port::SystemCalls& systemCalls;
    QString portName;  // shown where the operator drives the board
    bool portIsSimulated = true;
    QString executableFolder;  // where Info.txt is looked up
    // `LPT` items of the ports the kernel knows beyond the three standard ones ("&HD010").
    QStringList extraLptItems{};
    // The recorder that `port` is, or null: the port monitor records through it while it is open.
    trace::RecordingPort* recorder = nullptr;
    // Where an unsaved parameter set is kept when the program has to end without asking (a
    // signal, the end of the desktop session), offered again at the next start; empty: nowhere.
    QString recoveryFile{};
    // Where the set is kept when `recoveryFile` refuses it, in this order: files in folders
    // private to the user, which the next start looks into too.
    QStringList recoveryFallbacks{};
    // Ends the process once shutdown has switched the board off and stored the choices; unset,
    // the event loop is left instead.
    std::function<void()> endProcess{};
    // A line on the standard error: what an unattended end cannot show in a message box.
    // Unset, the line is dropped.
    std::function<void(const QString&)> printError{};
    // Asks for real-time priority for the timing threads; null: they ask the kernel directly.
    timing::RealtimeBroker* realtime = nullptr;
    // Makes the source of the step-pulse generator's ticks; unset: a timing thread of its own.
    std::function<std::unique_ptr<diagnostics::TickSource>()> generatorTicks{};
    // For a session of the board link's own (no `session`): the accesses of `port`, watched for
    // a write that does not return (port/stall_watch.h); null: not watched.
    const port::StallWatch* portWatch = nullptr;
    // The same: who waits to claim the port when a write does not return; unset: nobody can be
    // seen.
    std::function<port::PortWaiters()> portWaiters{};
    // The session that drives `port` (the real program's, with its watchdog); null: the board
    // link makes one of its own on `port` from the fields above.
    session::BoardSession* session = nullptr;
};

// The application's title, carried by every message box, and the executable's name.
inline const QString kApplicationTitle = QStringLiteral("Quellar");

}  // namespace quellar::window::form
