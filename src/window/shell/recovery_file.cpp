/*
 * Keeps a copy of an unsaved parameter set in the first place that accepts it, and later finds or
 * removes such copies. The place beside the settings is tried first, through writeOwn, then the
 * fallbacks through writeFallback. Both return 0 or an errno, which keepCopy turns into the texts
 * that keptCopyNotice reads. An empty path for the own place means there is none, and the
 * functions taking a list of fallbacks skip it.
 */
#include "window/shell/recovery_file.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/app/settings_file.h"
#include "core/files/private_folder.h"
#include "core/files/replacing_write.h"
#include "window/form/texts.h"

namespace quellar::window::shell {

namespace {

const char* const kKeptElsewhere =
    QT_TRANSLATE_NOOP("Quellar",
                      "A mentetlen beállítások másolata nem írható ide: %1 (%2)\r\n"
                      "A másolat itt van: %3");
const char* const kKeptNowhere =
    QT_TRANSLATE_NOOP("Quellar",
                      "A mentetlen beállítások másolata sehová sem írható: %1 (%2)\r\n"
                      "Ha a program most véget ér, a mentetlen beállítások elvesznek.");

std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// An error of 0 becomes EIO, so the text never reports success for a refusal.
QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO));
}

// The user's name, else the number: the folder is named for the one who may enter it.
std::string userName() {
    std::array<char, 4096> buffer{};
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The name becomes part of a folder name, so one with a slash is rejected for the number. The
    // entry's strings lie in `buffer`; returning a std::string copies the name before the buffer
    // goes.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr && *found->pw_name != '\0' &&
        std::strchr(found->pw_name, '/') == nullptr) {
        return found->pw_name;
    }
    return std::to_string(::geteuid());
}

// 0 when written beside the settings, else the errno of the refusal.
int writeOwn(const QString& path, const std::string& bytes) {
    const std::string target = local(path);
    // Beside the settings, and kept from the same links out of their folder as they are.
    const std::string settingsFolder = files::parentFolder(target);
    // Checked before create_directories, so that a refused place gets no folders made. For
    // "/a/b/x.pwm" the settings folder is "/a/b" and the folder handed over is "/a".
    if (!app::settingsWriteRefusal(target, files::parentFolder(settingsFolder)).empty()) {
        return EPERM;
    }
    std::error_code made;
    std::filesystem::create_directories(settingsFolder, made);
    if (made) {
        return made.value();
    }
    // A failure without an errno is returned as EIO, because 0 would tell keepCopy that the copy
    // was written.
    const files::ReplaceResult written = files::replaceFile(target, {bytes});
    return written.end == files::ReplaceEnd::Written ? 0
                                                     : (written.error != 0 ? written.error : EIO);
}

int writeFallback(const QString& path, const std::string& bytes) {
    const QFileInfo file(path);
    const files::ReplaceResult written =
        files::replaceInPrivateFolder(local(file.absolutePath()), local(file.fileName()), bytes);
    return written.end == files::ReplaceEnd::Written ? 0
                                                     : (written.error != 0 ? written.error : EIO);
}

}  // namespace

QString defaultRecoveryFile(const QString& settingsFile, const QString& applicationName) {
    if (settingsFile.isEmpty()) {
        return {};
    }
    const QString folder = QFileInfo(settingsFile).absolutePath();
    return QDir(folder).filePath(applicationName + QStringLiteral("-recovery.pwm"));
}

QStringList defaultRecoveryFallbacks(const QString& applicationName) {
    const std::string prefix = local(applicationName);
    const std::string user = userName();
    const QString name = applicationName + QStringLiteral("-recovery.pwm");
    QStringList places;
    // The order matters: keepCopy takes the first place that works, and /var/tmp outlasts a reboot
    // where /tmp may not.
    for (const char* base : {"/var/tmp", "/tmp"}) {
        places << QDir(QFile::decodeName(files::privateFolderPath(base, prefix, user).c_str()))
                      .filePath(name);
    }
    return places;
}

bool writeRecoveryFile(const QString& path, const setupfile::SetupLines& lines) {
    return writeOwn(path, setupfile::writeSetupFile(lines)) == 0;
}

// Example: `own` fails with ENOSPC and the first fallback accepts. Then `path` is that fallback,
// `ownFailure` holds the text for ENOSPC, the second fallback is not tried, and keptCopyNotice
// reports the copy as kept elsewhere.
KeptCopy keepCopy(const QString& own, const QStringList& fallbacks, const std::string& bytes) {
    KeptCopy kept;
    kept.ownPlace = own;
    QStringList places = fallbacks;
    if (!own.isEmpty()) {
        const int error = writeOwn(own, bytes);
        if (error == 0) {
            kept.path = own;
        } else {
            kept.ownFailure = reason(error);
            kept.lastFailure = kept.ownFailure;
        }
    }
    for (const QString& place : fallbacks) {
        if (!kept.path.isEmpty()) {
            break;
        }
        const int error = writeFallback(place, bytes);
        if (error == 0) {
            kept.path = place;
        } else {
            kept.lastFailure = reason(error);
            // Without an own place, the first fallback that refuses stands in for it, so the
            // notice still has a place and a reason to name. Later refusals change only
            // `lastFailure`.
            kept.ownPlace = kept.ownPlace.isEmpty() ? place : kept.ownPlace;
            kept.ownFailure = kept.ownFailure.isEmpty() ? kept.lastFailure : kept.ownFailure;
        }
    }
    // Old copies go only after the new one is written; when no place took it, they stay as they
    // were.
    if (!kept.path.isEmpty()) {
        places.prepend(own);
        for (const QString& other : places) {
            if (!other.isEmpty() && other != kept.path) {
                QFile::remove(other);
            }
        }
    }
    return kept;
}

QStringList foundCopies(const QString& own, const QStringList& fallbacks) {
    QStringList found;
    if (!own.isEmpty() && QFileInfo(own).isFile()) {
        found << own;
    }
    for (const QString& place : fallbacks) {
        const QFileInfo file(place);
        // isFile follows symbolic links, so a link to a regular file needs its own test to be left
        // out.
        if (files::isPrivateFolder(local(file.absolutePath())) && file.isFile() &&
            !file.isSymLink()) {
            found << place;
        }
    }
    return found;
}

// A place without a copy just makes remove return false, which is ignored.
void removeCopies(const QString& own, const QStringList& fallbacks) {
    if (!own.isEmpty()) {
        QFile::remove(own);
    }
    for (const QString& place : fallbacks) {
        QFile::remove(place);
    }
}

QString keptCopyNotice(const KeptCopy& kept) {
    // Decided by the failure, not by `path`: a copy in a fallback has a path too, yet must be told
    // when another place refused it first.
    if (kept.ownFailure.isEmpty()) {
        return {};
    }
    if (kept.path.isEmpty()) {
        return form::Texts::tr(kKeptNowhere).arg(kept.ownPlace, kept.lastFailure);
    }
    // The arg call with several texts fills the markers in one pass, so a "%1" inside a path is
    // not replaced again.
    return form::Texts::tr(kKeptElsewhere).arg(kept.ownPlace, kept.ownFailure, kept.path);
}

}  // namespace quellar::window::shell
