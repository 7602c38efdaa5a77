#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/setupfile/setup_writer.h"
#include "window/form/environment.h"
#include "window/setupfile/replacing_write.h"
#include "window/setupfile/setup_applier.h"

class QWidget;

namespace quellar::window {

class ParamsEditor;
class SpecialFunctionsBinding;
struct MenuBar;
struct MotorSetupPage;
struct SharedState;

// How a file command ended, for the caller (shutdown saves and goes on whatever the end).
enum class FileCommandEnd {
    Done,        // the file is written, or read to its 22nd value with the edition applied
    EndedEarly,  // the file ended before its 22nd value: what it had is applied, no message
    Cancelled,   // the operator closed the file dialog
    Declined,    // No to overwriting, or the file to open does not exist
    Failed,      // the operator has seen the failure's message
};

// The commands "Setup Megnyitás" and "Setup Mentés" of the menu "Fájl": a whole setup of the
// board as a 22-line *.pwm file.
class SetupFileCommands : public QObject {
    Q_OBJECT
  public:
    // `caption` is the window caption without a file; opening a file adds its title to it.
    SetupFileCommands(MotorSetupPage& page, const MenuBar& menus, SharedState& state,
                      ParamsEditor& params, SpecialFunctionsBinding& specialFunctions,
                      Dialogs& dialogs, QWidget& window, QString caption,
                      QObject* parent = nullptr);

    FileCommandEnd MFSetMent_Click();
    FileCommandEnd MFSetNyit_Click();

    // The 22 values a save would write now.
    setupfile::SetupLines currentLines() const;
    // Reads the file at `path` into the window as the open command does after its dialog; the
    // caption is left as it is. A kept copy of an unsaved set comes back this way.
    FileCommandEnd readFile(const QString& path);

  private:
    std::optional<QString> askFileName(FileDialogRequest::Mode mode);
    FileCommandEnd writeFile(const QString& path);
    bool ask(const QString& text);
    void tell(const QString& text, MessageIcon icon = MessageIcon::None);

    SharedState& m_state;
    SetupApplier m_applier;
    Dialogs& m_dialogs;
    QWidget& m_window;
    QString m_caption;
};

}  // namespace quellar::window
