#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QWidget;

namespace quellar::window::form {
struct Environment;
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {
struct MotorSetupPage;
}  // namespace quellar::window::motor_setup

namespace quellar::window::board_link {

class BoardLink;
class BoardRevisionMenu;
class UploadCommand;

// The controller link on the window: the board-revision menu, the upload behind `Letolt`, the
// port in use shown on the pages that drive the board, and the `LPT` list as the link's source
// of the port address, with the kernel's further ports added to it.
class LinkHandlers : public QObject {
    Q_OBJECT
  public:
    // The upload drives the controls of `motorSetup`; the `LPT` list is looked up by name on the
    // test canvas and must be built already, so that its further items are there before
    // start-up selects the stored one.
    LinkHandlers(form::Environment& environment, const form::MenuBar& menus, BoardLink& link,
                 const motor_setup::MotorSetupPage& motorSetup, QWidget* motorSetupCanvas,
                 QWidget* testCanvas, QObject* parent = nullptr);
    ~LinkHandlers() override;

    BoardRevisionMenu& revision() { return *m_revision; }
    UploadCommand& upload() { return *m_upload; }

    // The selected `LPT` item becomes the link's port address, and the kernel's ports at
    // further addresses become further items. Tests of the diagnostics pages alone bind their
    // list the same way.
    static void bindLptList(const QStringList& extraItems, BoardLink& link, QWidget* testCanvas);

  private:
    std::unique_ptr<BoardRevisionMenu> m_revision;
    std::unique_ptr<UploadCommand> m_upload;
};

}  // namespace quellar::window::board_link
