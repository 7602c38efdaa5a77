#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "window/shell/recovery_keeper.h"

class QListWidget;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::setup_files {
class SetupFileCommands;
}  // namespace quellar::window::setup_files

namespace quellar::window::test_pages {
class PulseGenerator;
}  // namespace quellar::window::test_pages

namespace quellar::window::shell {

// The end of the program, and what a previous end left behind. The board keeps energised what
// it last received, so every way out switches the coils of all three axes off and stores the
// operator's choices before the process ends: the close box and "Kilépés" with the save
// question, a signal or the end of the desktop session without it, keeping an unsaved set in
// the recovery file instead. There is no way back from closing.
class Lifecycle : public QObject {
    Q_OBJECT
  public:
    Lifecycle(form::Environment& environment, form::SharedState& state, QListWidget& LPT,
              test_pages::PulseGenerator& generator, board_link::BoardLink& board,
              setup_files::SetupFileCommands& setupFiles, QObject* parent = nullptr);

    // Shutdown by the operator (the window is being closed). While the set is modified the
    // operator is asked whether to save it first, and asked again after a save that failed or
    // was declined; then the board is switched off, the choices are stored and the process ends.
    void Form_Unload();

    // Shutdown that nobody can answer for: a signal, the desktop session ending. An unsaved set
    // goes into the recovery file; otherwise as Form_Unload. A transfer on the link is let finish
    // first. Called again during shutdown, it does nothing.
    void endUnattended();

    // The unattended shutdown for a process that is already ending outside the program's control
    // (the X server went away, and Qt calls exit(); the application's event loop has ended): no
    // event loop runs any more, so the off commands go out on this thread once a transfer under
    // way has ended, also when a shutdown under way had asked for them already. Does nothing
    // after the shutdown has ended.
    void endWithoutEventLoop();

    // After start-up: when a previous run left a recovery file, offer to open it. The file is
    // removed once the operator has answered, either way; one that cannot be read is kept.
    void offerRecovery();

    bool ended() const { return m_phase == Phase::Ended; }
    // Before any shutdown began: the operator can still be asked and told things.
    bool running() const { return m_phase == Phase::Running; }
    // The port refused an off command at the end: a failure, for the exit status.
    bool offRefused() const { return m_offRefused; }
    // The end came while a port write did not return: the watchdog is to switch the board off.
    bool offLeftToWatchdog() const { return m_offLeftToWatchdog; }
    // Runs `then` once the transfer under way has ended, or, `afterItsWord`, once what it had to
    // tell has been told too (a close by the operator); a write that does not return for 5 s
    // ends the program instead, the off left to the watchdog.
    void afterTransfer(const std::function<void()>& then, bool afterItsWord = false);
    // Whether the end lost or moved something the operator did not choose to: an unsaved set
    // kept outside its place or nowhere, settings that could not be written. Told on the
    // standard error; the process's status must not report success then.
    bool endsInFailure() const { return m_failed; }

  private:
    enum class Phase { Running, Asking, SwitchingOff, Ended };

    bool askToSave();
    void keepRecoveryCopy(bool operatorPresent);
    void tellOnStandardError(const QString& text);
    void switchOffAndEnd(bool operatorPresent);
    void storeAndEnd();
    void lookForAStuckWrite();

    form::Environment& m_environment;
    form::SharedState& m_state;
    QListWidget& m_LPT;
    test_pages::PulseGenerator& m_generator;
    board_link::BoardLink& m_board;
    setup_files::SetupFileCommands& m_setupFiles;
    Phase m_phase = Phase::Running;
    bool m_offRefused = false;
    bool m_offLeftToWatchdog = false;
    // What waits for the transfer under way, and what for its word as well.
    std::vector<std::function<void()>> m_afterTransfer;
    std::vector<std::function<void()>> m_afterItsWord;
    QTimer m_stuckWatch;
    RecoveryKeeper m_keeper;
    bool m_failed = false;
};

}  // namespace quellar::window::shell
