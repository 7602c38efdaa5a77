/*
 * Two timers and a writer thread work together here. look() compares the set in the window with
 * the last confirmed copy and arms m_due on a difference, writeDue() hands the bytes to the
 * writer, and written() brings the result back to the window thread. m_copied holds confirmed
 * bytes and m_handed the bytes still unanswered; both are touched on the window thread alone and
 * so need no lock. At the end of the program the writer is stopped first, and the last copy or
 * removal is then done directly.
 */
#include "window/shell/recovery_keeper.h"

#include "core/setupfile/setup_writer.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/form/texts.h"
#include "window/setup_files/setup_file_commands.h"

namespace quellar::window::shell {

namespace {

const char* const kDiskDoesNotAnswer = QT_TRANSLATE_NOOP("Quellar", "a lemez nem válaszol");

}  // namespace

RecoveryKeeper::RecoveryKeeper(form::Environment& environment, form::SharedState& state,
                               setup_files::SetupFileCommands& setupFiles,
                               board_link::BoardLink& board, QObject* parent)
    : QObject(parent),
      m_environment(environment),
      m_state(state),
      m_setupFiles(setupFiles),
      m_board(board),
      m_writer(environment.recoveryFile, environment.recoveryFallbacks,
               [this](const std::string& bytes, const KeptCopy& kept) {
                   // The writer calls this on its own thread. The queued call moves the answer to
                   // the keeper's thread, and the lambda holds copies because the references end
                   // with the callback.
                   QMetaObject::invokeMethod(
                       this, [this, bytes, kept] { written(bytes, kept); }, Qt::QueuedConnection);
               }) {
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
        // The set is saved: the copy goes, after any write still under way.
        if (!m_copied.empty() || !m_handed.empty()) {
            m_writer.write({});
            m_copied.clear();
            m_handed.clear();
        }
        return;
    }
    // A delay already running is not restarted, so steady typing cannot put the write off: a
    // difference seen at 200 ms is written at about 1000 ms, with whatever the set holds by then.
    if (!m_due.isActive() && setupfile::writeSetupFile(m_setupFiles.currentLines()) != m_copied) {
        m_due.start(kWriteDelayMs);
    }
    tellOperator();
}

void RecoveryKeeper::writeDue() {
    if (!m_state.modified) {
        return;
    }
    std::string bytes = setupfile::writeSetupFile(m_setupFiles.currentLines());
    // Bytes equal to m_handed are already with the writer, and handing them over again would only
    // repeat the write.
    if (bytes != m_copied && bytes != m_handed) {
        m_handed = bytes;
        m_writer.write(std::move(bytes));
    }
}

void RecoveryKeeper::written(const std::string& bytes, const KeptCopy& kept) {
    if (bytes == m_handed) {
        m_handed.clear();
    }
    // An empty set of bytes was the removal of the copies.
    if (bytes.empty() || !kept.path.isEmpty()) {
        // After a failed write m_copied keeps its old value, so the next look() finds the
        // difference again and arms another try.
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
    tellOperator();
}

void RecoveryKeeper::tellOperator() {
    // A box in the middle of a transfer would hold the board mid-message.
    if (m_notice.isEmpty() || m_board.busy()) {
        return;
    }
    m_showing = true;
    // Emptied before the box opens, so that a written() arriving meanwhile finds nothing to show
    // and opens no second box.
    const QString notice = std::exchange(m_notice, {});
    m_environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                   .buttons = form::MessageButtons::Ok,
                                   .title = form::kApplicationTitle,
                                   .text = notice});
    m_showing = false;
}

bool RecoveryKeeper::stopWriter() {
    // The timers go first, so that neither hands the writer anything new while it is being waited
    // for.
    stop();
    return m_writer.stop(kEndWait);
}

KeptCopy RecoveryKeeper::keepForTheEnd() {
    const bool writerEnded = stopWriter();
    m_reserve.release();
    const std::string bytes = setupfile::writeSetupFile(m_setupFiles.currentLines());
    if (bytes == m_copied) {
        return m_kept;
    }
    if (!writerEnded) {
        // The writer hangs beside the settings: that disk does not answer, the others may.
        KeptCopy kept = keepCopy({}, m_environment.recoveryFallbacks, bytes);
        // keepCopy() was given an empty own path, so the place that failed and the reason are
        // filled in here.
        kept.ownPlace = m_environment.recoveryFile;
        kept.ownFailure = form::Texts::tr(kDiskDoesNotAnswer);
        return kept;
    }
    return keepCopy(m_environment.recoveryFile, m_environment.recoveryFallbacks, bytes);
}

void RecoveryKeeper::dropCopy() {
    stopWriter();
    // m_handed counts too: its file may exist although the answer has not arrived yet.
    if (!m_copied.empty() || !m_handed.empty()) {
        removeCopies(m_environment.recoveryFile, m_environment.recoveryFallbacks);
    }
}

}  // namespace quellar::window::shell
