#include "window/shell/recovery_keeper.h"

#include "core/setupfile/setup_writer.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/setup_files/setup_file_commands.h"

namespace quellar::window::shell {

RecoveryKeeper::RecoveryKeeper(form::Environment& environment, form::SharedState& state,
                               setup_files::SetupFileCommands& setupFiles,
                               board_link::BoardLink& board, QObject* parent)
    : QObject(parent),
      m_environment(environment),
      m_state(state),
      m_setupFiles(setupFiles),
      m_board(board) {
    connect(&m_look, &QTimer::timeout, this, &RecoveryKeeper::look);
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    m_look.start(kLookIntervalMs);
}

void RecoveryKeeper::stop() {
    m_look.stop();
    m_due.stop();
}

void RecoveryKeeper::look() {
    if (m_showing) {
        return;
    }
    if (!m_state.modified) {
        m_due.stop();
        dropCopy();
        return;
    }
    if (!m_due.isActive() && setupfile::writeSetupFile(m_setupFiles.currentLines()) != m_copied) {
        m_due.start(kWriteDelayMs);
    }
    tellOperator();
}

void RecoveryKeeper::writeDue() {
    if (m_showing || !m_state.modified) {
        return;
    }
    const std::string bytes = setupfile::writeSetupFile(m_setupFiles.currentLines());
    if (bytes != m_copied) {
        keep(bytes);
    }
    tellOperator();
}

void RecoveryKeeper::keep(const std::string& bytes) {
    const KeptCopy kept =
        keepCopy(m_environment.recoveryFile, m_environment.recoveryFallbacks, bytes);
    if (!kept.path.isEmpty()) {
        m_copied = bytes;
        m_kept = kept;
    }
    const QString notice = keptCopyNotice(kept);
    if (!notice.isEmpty() && !m_told) {
        m_told = true;
        m_notice = notice;
        if (m_environment.printError) {
            m_environment.printError(notice);
        }
    }
}

void RecoveryKeeper::tellOperator() {
    // A box in the middle of a transfer would hold the board mid-message.
    if (m_notice.isEmpty() || m_board.busy()) {
        return;
    }
    m_showing = true;
    const QString notice = std::exchange(m_notice, {});
    m_environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                   .buttons = form::MessageButtons::Ok,
                                   .title = form::kApplicationTitle,
                                   .text = notice});
    m_showing = false;
}

KeptCopy RecoveryKeeper::keepForTheEnd() {
    stop();
    m_reserve.release();
    const std::string bytes = setupfile::writeSetupFile(m_setupFiles.currentLines());
    if (bytes == m_copied) {
        return m_kept;
    }
    const KeptCopy kept =
        keepCopy(m_environment.recoveryFile, m_environment.recoveryFallbacks, bytes);
    if (!kept.path.isEmpty()) {
        m_copied = bytes;
    }
    m_kept = kept;
    return kept;
}

void RecoveryKeeper::dropCopy() {
    if (m_copied.empty()) {
        return;
    }
    removeCopies(m_environment.recoveryFile, m_environment.recoveryFallbacks);
    m_copied.clear();
    m_kept = {};
}

}  // namespace quellar::window::shell
