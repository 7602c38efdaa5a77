#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/setupfile/setup_writer.h"
#include "window/form/environment.h"
#include "window/setup_files/last_folder.h"
#include "window/setup_files/replacing_write.h"
#include "window/setup_files/setup_applier.h"

class QWidget;

namespace quellar::window::form {
struct MenuBar;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {
class ParamsEditor;
struct MotorSetupPage;
}  // namespace quellar::window::motor_setup

namespace quellar::window::test_pages {
class SpecialFunctionsBinding;
}  // namespace quellar::window::test_pages

namespace quellar::window::setup_files {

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
    SetupFileCommands(motor_setup::MotorSetupPage& page, const form::MenuBar& menus,
                      form::SharedState& state, motor_setup::ParamsEditor& params,
                      test_pages::SpecialFunctionsBinding& specialFunctions, form::Dialogs& dialogs,
                      QWidget& window, QString caption, QObject* parent = nullptr);

    FileCommandEnd MFSetMent_Click();
    FileCommandEnd MFSetNyit_Click();
    // The open command from the file dialog's answer on: `path` is opened as if chosen there,
    // with the same messages, caption and edition rule. A file named on the command line
    // opens this way.
    FileCommandEnd openFile(const QString& path);

    // Where the file dialogs start; start-up restores it, shutdown stores it.
    LastFolder& lastFolder() { return m_folder; }

    // The 22 values a save would write now.
    setupfile::SetupLines currentLines() const;
    // Reads the file at `path` into the window as the open command does after its dialog; the
    // caption is left as it is. A kept copy of an unsaved set comes back this way.
    FileCommandEnd readFile(const QString& path);

  private:
    std::optional<QString> askFileName(form::FileDialogRequest::Mode mode);
    FileCommandEnd writeFile(const QString& path);
    bool ask(const QString& text);
    void tell(const QString& text, form::MessageIcon icon = form::MessageIcon::None);

    form::SharedState& m_state;
    SetupApplier m_applier;
    form::Dialogs& m_dialogs;
    QWidget& m_window;
    QString m_caption;
    LastFolder m_folder;
};

}  // namespace quellar::window::setup_files
