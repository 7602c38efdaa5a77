#include "window/shell/lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>
#include <chrono>
#include <utility>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <optional>

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/form/shared_state.h"
#include "window/form/texts.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/shell/lifecycle_choices.h"
#include "window/shell/recovery_file.h"
#include "window/shell/recovery_offer.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::shell {

namespace {

const char* const kSaveQuestion = QT_TRANSLATE_NOOP(
    "Quellar", "Nem mentette a beállításokat!\r\nBefejezés előtt akarja ezeket menteni?");
const char* const kStuckText = QT_TRANSLATE_NOOP(
    "Quellar",
    "A port egy írása 5 másodperce nem tér vissza (egy másik program vár a portra): a program "
    "kilép, a tekercseket az őrfolyamat kapcsolja ki, amint a port felszabadul.");

// A write out this long will not return in time for anybody at the window.
constexpr std::chrono::seconds kStuckWrite{5};
// How often a write outstanding at the end is looked at.
constexpr int kStuckLookMs = 100;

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
      m_setupFiles(setupFiles),
      m_keeper(environment, state, setupFiles, board) {
    m_stuckWatch.setInterval(kStuckLookMs);
    connect(&m_stuckWatch, &QTimer::timeout, this, &Lifecycle::lookForAStuckWrite);
    // The end of the process is this object's, once the off commands' end has been taken in from
    // the event loop: the window closing must not end that loop before. Should the loop end all
    // the same (the application told to quit), no event loop runs any more.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        gui->setQuitOnLastWindowClosed(false);
    }
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &Lifecycle::endWithoutEventLoop);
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
    m_keeper.stop();
    // A save that failed or was declined asks again, so the set is not lost by a full disk or
    // a pulled medium; the operator can pick another file or answer No. A cancelled file dialog
    // goes on to the end, with the set kept as after an unattended end. A signal may end the
    // program while a question is open.
    bool letGo = false;
    while (m_state.modified) {
        const bool save = askToSave();
        letGo = !save;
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
        if (m_state.modified && !letGo) {
            keepRecoveryCopy(true);
        } else {
            m_keeper.dropCopy();
        }
        switchOffAndEnd(true);
    }
}

void Lifecycle::endUnattended() {
    if (m_phase == Phase::SwitchingOff || m_phase == Phase::Ended) {
        return;
    }
    if (m_board.busy()) {
        // Cutting a transfer short would leave the board mid-message.
        afterTransfer([this] { endUnattended(); });
        return;
    }
    m_generator.timer().stop();
    if (m_state.modified) {
        keepRecoveryCopy(false);
    } else {
        m_keeper.dropCopy();
    }
    switchOffAndEnd(false);
}

void Lifecycle::offerRecovery() {
    offerRecoveryCopies(m_environment, m_state, m_setupFiles);
}

bool Lifecycle::askToSave() {
    return m_environment.dialogs.message({.icon = form::MessageIcon::Question,
                                          .buttons = form::MessageButtons::YesNo,
                                          .title = form::kApplicationTitle,
                                          .text = form::Texts::tr(kSaveQuestion)}) ==
           form::MessageAnswer::Yes;
}

void Lifecycle::keepRecoveryCopy(bool operatorPresent) {
    const QString notice = keptCopyNotice(m_keeper.keepForTheEnd());
    if (notice.isEmpty()) {
        return;
    }
    m_failed = true;
    tellOnStandardError(notice);
    if (operatorPresent) {
        m_environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                       .buttons = form::MessageButtons::Ok,
                                       .title = form::kApplicationTitle,
                                       .text = notice});
    }
}

void Lifecycle::tellOnStandardError(const QString& text) {
    if (m_environment.printError) {
        m_environment.printError(text);
    }
}

void Lifecycle::switchOffAndEnd(bool operatorPresent) {
    // Signals arriving from here on (the event loop runs while the off commands are out) find
    // the shutdown under way and change nothing.
    m_phase = Phase::SwitchingOff;
    m_board.setUnattended(!operatorPresent);
    // Every address written this run gets the off, not only the selected one. Without a
    // selected port address nothing can reach the board; only an operator is told so.
    if (operatorPresent || !m_LPT.selectedItems().isEmpty() ||
        !m_board.writtenAddresses().empty()) {
        if (m_board.sendAllOffEverywhere([this](bool reached) {
                // The end may have been finished on this thread meanwhile (endWithoutEventLoop).
                if (m_phase == Phase::Ended) {
                    return;
                }
                m_offRefused = !reached;
                storeAndEnd();
            })) {
            // The off's own writes may be held up as well, behind another program's claim.
            m_stuckWatch.start();
            return;
        }
        m_offRefused = true;
    }
    storeAndEnd();
}

void Lifecycle::afterTransfer(const std::function<void()>& then, bool afterItsWord) {
    std::vector<std::function<void()>>& waiting = afterItsWord ? m_afterItsWord : m_afterTransfer;
    waiting.push_back(then);
    if (waiting.size() > 1) {
        return;
    }
    connect(
        &m_board,
        afterItsWord ? &board_link::BoardLink::transferTold
                     : &board_link::BoardLink::transferFinished,
        this,
        [this, &waiting] {
            const std::vector<std::function<void()>> due = std::exchange(waiting, {});
            // Stopped first: what comes next may watch its own writes (the end's off).
            if (m_afterTransfer.empty() && m_afterItsWord.empty()) {
                m_stuckWatch.stop();
            }
            for (const std::function<void()>& next : due) {
                next();
            }
        },
        Qt::SingleShotConnection);
    m_stuckWatch.start();
}

void Lifecycle::lookForAStuckWrite() {
    const std::optional<std::chrono::nanoseconds> outstanding = m_board.writeOutstanding();
    if (!outstanding || *outstanding < kStuckWrite || m_phase == Phase::Ended) {
        return;
    }
    // The write waits in the kernel for as long as another program waits there for the port;
    // nothing this process does can end that. The watchdog's off follows once the port is free.
    m_offLeftToWatchdog = true;
    m_offRefused = true;
    tellOnStandardError(form::Texts::tr(kStuckText));
    m_generator.timer().stop();
    if (m_state.modified) {
        keepRecoveryCopy(false);
    }
    m_phase = Phase::SwitchingOff;
    storeAndEnd();
}

void Lifecycle::endWithoutEventLoop() {
    if (m_phase == Phase::Ended) {
        return;
    }
    m_generator.timer().stop();
    // Once the off commands have been asked for, what becomes of the set has been decided (the
    // operator may have let it go); their end will not be taken in any more, so the off goes
    // out once again here, after them, and is waited for.
    if (m_phase != Phase::SwitchingOff) {
        if (m_state.modified) {
            keepRecoveryCopy(false);
        } else {
            m_keeper.dropCopy();
        }
    }
    m_phase = Phase::SwitchingOff;
    m_board.setUnattended(true);
    if (!m_LPT.selectedItems().isEmpty() || !m_board.writtenAddresses().empty()) {
        m_offRefused = !m_board.sendAllOffEverywhereNow();
    }
    storeAndEnd();
}

void Lifecycle::storeAndEnd() {
    m_stuckWatch.stop();
    // One write for all of them: every write syncs the medium, and a slow home would hold the
    // end once per key.
    QList<form::SettingsValue> values = choicesToStore(m_LPT, m_generator);
    if (const std::optional<form::SettingsValue> folder = m_setupFiles.lastFolder().toStore()) {
        values.push_back(*folder);
    }
    m_environment.settings.setValues(form::settings_keys::kSection, values);
    if (const QString failure = m_environment.settings.writeFailure(); !failure.isEmpty()) {
        m_failed = true;
        tellOnStandardError(failure);
    }
    m_phase = Phase::Ended;
    if (m_environment.endProcess) {
        m_environment.endProcess();
    } else {
        QCoreApplication::exit(0);
    }
}

}  // namespace quellar::window::shell
