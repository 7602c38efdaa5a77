#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <string>

#include "core/files/descriptor_reserve.h"
#include "window/shell/recovery_file.h"
#include "window/shell/recovery_writer.h"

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
// nowhere; the next tries are quiet. The copies are written on a thread of their own, so a disk
// that does not answer never holds the window. Two descriptors are held from the start for the
// last write.
class RecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    RecoveryKeeper(form::Environment& environment, form::SharedState& state,
                   setup_files::SetupFileCommands& setupFiles, board_link::BoardLink& board,
                   QObject* parent = nullptr);

    // The set as it is now, for the end of the program, written on the window thread once the
    // writer has finished (beside the settings only if the writer did not hang there): the
    // descriptors held in reserve are freed for it, and no more copies are made after it.
    KeptCopy keepForTheEnd();
    // For the end of the program: no copy of this run is to outlive it, as the set is saved or
    // the operator has let it go.
    void dropCopy();
    // Stops the copies while shutdown asks its questions.
    void stop();

    // How often the set is compared with the copy, and how long after a difference is seen the
    // copy is written: a copy is at most their sum old, and written at most once per delay.
    static constexpr int kLookIntervalMs = 200;
    static constexpr int kWriteDelayMs = 800;
    // How long the end waits for a copy under way.
    static constexpr std::chrono::milliseconds kEndWait{1000};

  private:
    void look();
    void writeDue();
    void written(const std::string& bytes, const KeptCopy& kept);
    void tellOperator();
    // Stops the copies; false when the writer hangs in a write.
    bool stopWriter();

    form::Environment& m_environment;
    form::SharedState& m_state;
    setup_files::SetupFileCommands& m_setupFiles;
    board_link::BoardLink& m_board;
    files::DescriptorReserve m_reserve;
    QTimer m_look;
    QTimer m_due;
    std::string m_copied;  // the bytes of the copy there is; empty: none of this run
    std::string m_handed;  // the bytes handed to the writer last, until it has answered
    KeptCopy m_kept;
    RecoveryWriter m_writer;  // last: it calls back into the members above until it ends
    bool m_told = false;      // a failure was told once; later ones are not
    QString m_notice;         // what the operator is still to be shown
    bool m_showing = false;   // the notice's box is open
};

}  // namespace quellar::window::shell
