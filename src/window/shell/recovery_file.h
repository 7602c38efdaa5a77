#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "core/setupfile/setup_writer.h"

namespace quellar::window::shell {

// An unsaved parameter set outlives the run in a setup file beside the user's settings, and the
// next start offers to open it. When that folder refuses it (a read-only home, a full disk, no
// descriptor left), it goes to a folder private to the user in /var/tmp, which survives a logout
// and a reboot, and then in /tmp; the next start looks there too.

// "<folder of the settings file>/<app>-recovery.pwm", beside the user's `settingsFile`.
QString defaultRecoveryFile(const QString& settingsFile, const QString& applicationName);

// "/var/tmp/<app>-<user>/<app>-recovery.pwm", then the same in /tmp.
QStringList defaultRecoveryFallbacks(const QString& applicationName);

// The 22 lines of a setup file, written in full or not at all; the folder is made if needed.
bool writeRecoveryFile(const QString& path, const setupfile::SetupLines& lines);

// Where a copy went.
struct KeptCopy {
    QString path;         // where the set is kept now; empty: nowhere
    QString ownPlace;     // the place beside the settings that was tried first
    QString ownFailure;   // why it is not there (the system's reason); empty when it is
    QString lastFailure;  // why the last place tried refused it, when it is nowhere
};

// Writes `bytes` in the first of `own`, then each of `fallbacks`, that takes it, and removes the
// copies in the other places, so that the next start finds one. An empty `own` is skipped.
KeptCopy keepCopy(const QString& own, const QStringList& fallbacks, const std::string& bytes);

// The copies there are: the one of its own place, and those of the fallbacks that are in a
// folder private to the user (anything else there could be another user's).
QStringList foundCopies(const QString& own, const QStringList& fallbacks);

// Removes the copies in every place.
void removeCopies(const QString& own, const QStringList& fallbacks);

// What the operator is told of a copy that is not in its own place: where it is, or that it is
// nowhere; empty when it is where it belongs.
QString keptCopyNotice(const KeptCopy& kept);

}  // namespace quellar::window::shell
