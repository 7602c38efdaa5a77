#include "window/shell/lifecycle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/form/texts.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/shell/lifecycle_choices.h"
#include "window/shell/recovery_file.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::shell {

namespace {

const char* const kSaveQuestion = QT_TRANSLATE_NOOP(
    "Quellar", "Nem mentette a beállításokat!\r\nBefejezés előtt akarja ezeket menteni?");

const char* const kRecoveryQuestion =
    QT_TRANSLATE_NOOP("Quellar",
                      "A program előző futása mentetlen beállításokkal ért véget.\r\n"
                      "Megnyissam a megőrzött beállításokat?");

}  // namespace

Lifecycle::Lifecycle(form::Environment& environment, form::SharedState& state, QListWidget& LPT,
                     test_pages::PulseGenerator& generator, board_link::BoardLink& board,
                     setup_files::SetupFileCommands& setupFiles, QObject* parent)
    : QObject(parent),
      m_environment(environment),
      m_state(state),
      m_LPT(LPT),
      m_generator(generator),
      m_board(board),
      m_setupFiles(setupFiles) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &Lifecycle::endUnattended);
#if QT_CONFIG(sessionmanager)
    // The session manager may end the process right after this; nobody is there to answer.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { endUnattended(); });
    }
#endif
}

void Lifecycle::Form_Unload() {
    if (m_phase != Phase::Running) {
        return;
    }
    m_phase = Phase::Asking;
    // The window is going away: no tick may write to the port between the questions and the
    // off commands.
    m_generator.timer().stop();
    // A save that failed or was declined asks again, so the set is not lost by a full disk or
    // a pulled medium; the operator can pick another file or answer No. A cancelled file dialog
    // goes on to the end. A signal may end the program while a question is open.
    while (m_state.modified) {
        const bool save = askToSave();
        if (m_phase != Phase::Asking || !save) {
            break;
        }
        const setup_files::FileCommandEnd end = m_setupFiles.MFSetMent_Click();
        if (m_phase != Phase::Asking || (end != setup_files::FileCommandEnd::Failed &&
                                         end != setup_files::FileCommandEnd::Declined)) {
            break;
        }
    }
    if (m_phase == Phase::Asking) {
        switchOffAndEnd(true);
    }
}

void Lifecycle::endUnattended() {
    if (m_phase == Phase::SwitchingOff || m_phase == Phase::Ended) {
        return;
    }
    if (m_board.busy()) {
        // Cutting a transfer short would leave the board mid-message.
        connect(&m_board, &board_link::BoardLink::transferFinished, this, &Lifecycle::endUnattended,
                Qt::SingleShotConnection);
        return;
    }
    m_generator.timer().stop();
    if (m_state.modified) {
        keepRecoveryCopy();
    }
    switchOffAndEnd(false);
}

void Lifecycle::offerRecovery() {
    const QString path = m_environment.recoveryFile;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    const form::MessageAnswer answer =
        m_environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                       .buttons = form::MessageButtons::YesNo,
                                       .title = form::kApplicationTitle,
                                       .text = form::Texts::tr(kRecoveryQuestion)});
    if (answer == form::MessageAnswer::Yes) {
        const setup_files::FileCommandEnd end = m_setupFiles.readFile(path);
        // The set is in no file the operator chose: closing asks to save it again.
        if (end == setup_files::FileCommandEnd::Done ||
            end == setup_files::FileCommandEnd::EndedEarly) {
            m_state.modified = true;
        }
    }
    QFile::remove(path);
}

bool Lifecycle::askToSave() {
    return m_environment.dialogs.message({.icon = form::MessageIcon::Question,
                                          .buttons = form::MessageButtons::YesNo,
                                          .title = form::kApplicationTitle,
                                          .text = form::Texts::tr(kSaveQuestion)}) ==
           form::MessageAnswer::Yes;
}

void Lifecycle::keepRecoveryCopy() {
    if (!m_environment.recoveryFile.isEmpty()) {
        writeRecoveryFile(m_environment.recoveryFile, m_setupFiles.currentLines());
    }
}

void Lifecycle::switchOffAndEnd(bool operatorPresent) {
    // Signals arriving from here on (the link lets the event loop run between bytes) find the
    // shutdown under way and change nothing.
    m_phase = Phase::SwitchingOff;
    m_board.setUnattended(!operatorPresent);
    // Every address written this run gets the off, not only the selected one. Without a
    // selected port address nothing can reach the board; only an operator is told so.
    if (operatorPresent || !m_LPT.selectedItems().isEmpty() ||
        !m_board.writtenAddresses().empty()) {
        m_offRefused = !m_board.sendAllOffEverywhere();
    }
    storeAndEnd();
}

void Lifecycle::endWithoutEventLoop() {
    if (m_phase == Phase::Ended) {
        return;
    }
    m_generator.timer().stop();
    if (m_state.modified) {
        keepRecoveryCopy();
    }
    m_phase = Phase::SwitchingOff;
    m_board.setUnattended(true);
    if (!m_LPT.selectedItems().isEmpty() || !m_board.writtenAddresses().empty()) {
        m_offRefused = !m_board.sendAllOffEverywhereNow();
    }
    storeAndEnd();
}

void Lifecycle::storeAndEnd() {
    storeChoices(m_environment.settings, m_LPT, m_generator);
    m_setupFiles.lastFolder().store(m_environment.settings);
    m_phase = Phase::Ended;
    if (m_environment.endProcess) {
        m_environment.endProcess();
    } else {
        QCoreApplication::exit(0);
    }
}

}  // namespace quellar::window::shell
