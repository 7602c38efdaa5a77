/*
 * Goes through the copies left by an earlier run, one question for each, and opens the accepted
 * ones through the same command object that reads setup files. A copy leaves its place in one of
 * three ways: deleted when declined, deleted after a successful opening, or renamed when nothing
 * usable came out of it.
 */
#include "window/shell/recovery_offer.h"

#include <QFile>

#include "core/files/file_bytes.h"
#include "core/setupfile/setup_reader.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/form/texts.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/shell/recovery_file.h"

namespace quellar::window::shell {

namespace {

const char* const kRecoveryQuestion =
    QT_TRANSLATE_NOOP("Quellar",
                      "A program előző futása mentetlen beállításokkal ért véget.\r\n"
                      "Megnyissam a megőrzött beállításokat?");
const char* const kDamagedKept =
    QT_TRANSLATE_NOOP("Quellar", "A megőrzött beállítások fájlja nem olvasható, megmarad: %1");

// A copy the reader finds no value in; the open command applies nothing and says nothing then.
bool holdsNoValue(const QString& path) {
    const files::FileBytes file = files::readFileBytes(QFile::encodeName(path).toStdString(),
                                                       setupfile::kMaxSetupFileBytes + 1);
    // A file that could not be read gives false here; that case is left to the result of
    // readFile() in the caller.
    return file.status == files::ReadStatus::Read &&
           setupfile::readSetupFile(file.bytes).values.empty();
}

void keepDamaged(form::Environment& environment, const QString& path) {
    const QString damaged = path + QStringLiteral(".damaged");
    // QFile::rename() does not replace an existing file, so an older damaged copy of the same name
    // has to go first. At most one is kept for each path.
    QFile::remove(damaged);
    if (!QFile::rename(path, damaged)) {
        return;
    }
    environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                 .buttons = form::MessageButtons::Ok,
                                 .title = form::kApplicationTitle,
                                 .text = form::Texts::tr(kDamagedKept).arg(damaged)});
}

}  // namespace

void offerRecoveryCopies(form::Environment& environment, form::SharedState& state,
                         setup_files::SetupFileCommands& setupFiles) {
    // The list is made once, before the first question, so a copy written while a box is open is
    // not offered in this round.
    for (const QString& path :
         foundCopies(environment.recoveryFile, environment.recoveryFallbacks)) {
        const form::MessageAnswer answer =
            environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                         .buttons = form::MessageButtons::YesNo,
                                         .title = form::kApplicationTitle,
                                         .text = form::Texts::tr(kRecoveryQuestion)});
        // Only Yes opens the copy; every other answer deletes it for good.
        if (answer != form::MessageAnswer::Yes) {
            QFile::remove(path);
            continue;
        }
        const bool empty = holdsNoValue(path);
        const setup_files::FileCommandEnd end = setupFiles.readFile(path);
        // Both tests are needed: a copy without values does not show in the command's result, and
        // a failed read does not show in `empty`.
        if (empty || end == setup_files::FileCommandEnd::Failed) {
            keepDamaged(environment, path);
            continue;
        }
        // The set is in no file the operator chose: closing asks to save it again.
        state.modified = true;
        // Removed only after the opening, so a failure still has a file to set aside.
        // RecoveryKeeper::look() goes by the same modified flag and makes a new copy of the set.
        QFile::remove(path);
    }
}

}  // namespace quellar::window::shell
