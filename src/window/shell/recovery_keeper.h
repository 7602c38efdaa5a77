#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <string>

#include "core/files/descriptor_reserve.h"
#include "window/shell/recovery_file.h"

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

namespace quellar::window::shell {

// Keeps the recovery copy of an unsaved set current while the program runs, so that an end no
// code of the program sees (SIGKILL, a crash, a compositor that went away and Qt's _exit) loses
// at most the last second of edits: a set that differs from the copy is seen within a fifth of
// a second and written, in full or not at all, a little later, so that a burst of edits makes
// one write; the copy goes once the set is saved. When the copy cannot
// be written beside the settings the operator is told once where it is instead, or that it is
// nowhere; the next tries are quiet. Two descriptors are held from the start for the last write.
class RecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    RecoveryKeeper(form::Environment& environment, form::SharedState& state,
                   setup_files::SetupFileCommands& setupFiles, board_link::BoardLink& board,
                   QObject* parent = nullptr);

    // The set as it is now, for the end of the program: the descriptors held in reserve are freed
    // for it, and no more copies are made after it.
    KeptCopy keepForTheEnd();
    // No copy is to outlive the run: the set is saved, or the operator has let it go.
    void dropCopy();
    // Stops the copies while shutdown asks its questions.
    void stop();

    // How often the set is compared with the copy, and how long after a difference is seen the
    // copy is written: a copy is at most their sum old, and written at most once per delay.
    static constexpr int kLookIntervalMs = 200;
    static constexpr int kWriteDelayMs = 800;

  private:
    void look();
    void writeDue();
    void keep(const std::string& bytes);
    void tellOperator();

    form::Environment& m_environment;
    form::SharedState& m_state;
    setup_files::SetupFileCommands& m_setupFiles;
    board_link::BoardLink& m_board;
    files::DescriptorReserve m_reserve;
    QTimer m_look;
    QTimer m_due;
    std::string m_copied;  // the bytes of the copy there is; empty: none of this run
    KeptCopy m_kept;
    bool m_told = false;     // a failure was told once; later ones are not
    QString m_notice;        // what the operator is still to be shown
    bool m_showing = false;  // the notice's box is open
};

}  // namespace quellar::window::shell
