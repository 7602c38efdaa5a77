#pragma once

#include <QString>
#include <optional>

namespace quellar::link {
class Clock;
class Port;
}  // namespace quellar::link

namespace quellar::window {

enum class MessageIcon { None, Exclamation, Question, Critical, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageSpec {
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString title;
    QString text;  // lines joined by "\r\n"
};

struct FileDialogSpec {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString filter;      // "Name (*.ext)|*.ext|..." as the setup-file commands give it
    QString presetName;  // the file name shown before every showing
};

// Modal questions, file dialogs and the beep: everything the window asks of the desktop.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer message(const MessageSpec& spec) = 0;
    // The chosen path, or nothing when the operator cancels.
    virtual std::optional<QString> fileName(const FileDialogSpec& spec) = 0;
    virtual void beep() = 0;
};

// The per-user store of string values addressed by section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& section, const QString& key) = 0;
    virtual void setValue(const QString& section, const QString& key, const QString& value) = 0;
};

// What the window reaches outside itself. The real program passes the desktop's dialogs, the
// user's settings file and the parallel port; tests pass fakes.
struct Environment {
    Dialogs& dialogs;
    SettingsStore& settings;
    link::Clock& clock;
    link::Port& port;
    QString portName;  // shown where the operator drives the board
    bool portIsSimulated = true;
    QString executableFolder;  // where Info.txt is looked up
};

// The application's title, carried by every message box, and the executable's name.
inline const QString kApplicationTitle = QStringLiteral("Quellar");

}  // namespace quellar::window
