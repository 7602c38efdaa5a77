// The recovery copy of an unsaved set: kept current while the window runs, kept elsewhere and
// told when its own folder refuses it, kept at a quit whose save was cancelled, offered from
// every place it may be in at the next start, and kept aside when it cannot be read.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/files/private_folder.h"
#include "core/setupfile/setup_reader.h"
#include "files/injected_faults.h"
#include "lifecycle_rig.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/shell/lifecycle.h"
#include "window/shell/recovery_file.h"
#include "window/shell/recovery_keeper.h"

using quellar::testing::LifecycleRig;
using quellar::window::form::MessageAnswer;

class RecoveryTest : public QObject {
    Q_OBJECT

  private slots:
    void copyFollowsTheSetWithinASecondAndGoesWhenSaved();
    void copyRefusedBesideTheSettingsGoesToThePrivateFolderToldOnce();
    void copyThatCannotBeKeptAnywhereIsToldOnceAndFailsTheEnd();
    void cancelledSaveAtQuitKeepsTheSet();
    void setLetGoAtQuitLeavesNoCopy();
    void copyInThePrivateFolderIsOfferedAtStart();
    void copyInAFolderOthersMayEnterIsNotOffered();
    void unreadableCopyIsKeptAsDamaged_data();
    void unreadableCopyIsKeptAsDamaged();
    void failedSettingsWriteIsToldAndFailsTheEnd();
};

namespace {

// The longest wait for a copy that is due about a second after a change; the rest is slack for a
// loaded machine.
constexpr int kCopyLimitMs = 3000;

// A missing file and an empty one both give no bytes, so a test that needs the difference asks
// QFile::exists as well.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The X half-step time the copy holds, empty for none.
QString firstValue(const QString& path) {
    // Reads the copy with the program's own setup reader. The check for an empty list comes before
    // front(), which needs at least one value.
    const QByteArray bytes = contentOf(path);
    const auto read = quellar::setupfile::readSetupFile(bytes.toStdString());
    return read.values.empty() ? QString() : QString::fromStdString(read.values.front());
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // The mask drops the file type and keeps the permission bits: a folder with mode 040700 gives
    // 0700.
    return info.st_mode & 07777;
}

// A place beside the settings that cannot hold a file: its folder is a file.
void blockOwnPlace(LifecycleRig& rig) {
    // Opening for writing creates the plain file "blocked", so no path below it can be created,
    // whatever rights the user has. Call this before start(), as it replaces the recovery path in
    // the environment.
    QFile blocker(rig.scratchFile(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    rig.environment.recoveryFile = rig.scratchFile(QStringLiteral("blocked/Quellar-recovery.pwm"));
}

// Builds the path only; the folder is left for the test or the program to create.
QString fallback(const LifecycleRig& rig, const QString& folder) {
    return rig.scratchFile(folder + QStringLiteral("/Quellar-recovery.pwm"));
}

int messagesContaining(const LifecycleRig& rig, const QString& part) {
    int count = 0;
    // Counts messages, not occurrences: a message that holds the part twice adds one.
    for (const auto& message : rig.dialogs.messages) {
        count += message.text.contains(part) ? 1 : 0;
    }
    return count;
}

int linesContaining(const QStringList& lines, const QString& part) {
    int count = 0;
    for (const QString& line : lines) {
        count += line.contains(part) ? 1 : 0;
    }
    return count;
}

}  // namespace

void RecoveryTest::copyFollowsTheSetWithinASecondAndGoesWhenSaved() {
    LifecycleRig rig;
    rig.start();
    QElapsedTimer since;
    rig.modify(77);
    // The timer starts just after the change, so the measured time can fall a little short of the
    // real delay; the 50 ms below allow for that.
    since.start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rig.environment.recoveryFile), kCopyLimitMs);
    const qint64 firstCopyMs = since.elapsed();
    QCOMPARE(firstValue(rig.environment.recoveryFile), QStringLiteral("77"));
    // About a second: a loaded machine may be late, never early by much.
    QVERIFY2(firstCopyMs >= quellar::window::shell::RecoveryKeeper::kWriteDelayMs - 50,
             qPrintable(QString::number(firstCopyMs)));

    rig.modify(78);
    // The file exists already from the first change, so only its content can show that the second
    // one arrived.
    QTRY_COMPARE_WITH_TIMEOUT(firstValue(rig.environment.recoveryFile), QStringLiteral("78"),
                              kCopyLimitMs);

    const QString saved = rig.scratchFile(QStringLiteral("saved.pwm"));
    // The answer is laid down before the command, which asks for the file name while it runs.
    rig.dialogs.chooseFile(saved);
    QCOMPARE(rig.lap->setupFiles().MFSetMent_Click(),
             quellar::window::setup_files::FileCommandEnd::Done);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(rig.environment.recoveryFile), kCopyLimitMs);
    QVERIFY(rig.errorLines.isEmpty());
}

void RecoveryTest::copyRefusedBesideTheSettingsGoesToThePrivateFolderToldOnce() {
    LifecycleRig rig;
    blockOwnPlace(rig);
    const QString kept = fallback(rig, QStringLiteral("var/Quellar-user"));
    // Only the parent is made here. The folder Quellar-user has to be created by the program, with
    // the modes checked below.
    QVERIFY(QDir().mkpath(rig.scratchFile(QStringLiteral("var"))));
    rig.environment.recoveryFallbacks = {kept, fallback(rig, QStringLiteral("tmp/Quellar-user"))};
    rig.start();
    rig.modify(77);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kept), kCopyLimitMs);
    QCOMPARE(firstValue(kept), QStringLiteral("77"));
    // Only the owner may enter the folder, and only the owner may read or write the file.
    QCOMPARE(modeOf(QFileInfo(kept).absolutePath()), mode_t{0700});
    QCOMPARE(modeOf(kept), mode_t{0600});
    // The message may come a moment after the file appears, so it is waited for.
    QTRY_COMPARE(messagesContaining(rig, kept), 1);
    QCOMPARE(linesContaining(rig.errorLines, kept), 1);

    rig.modify(79);
    QTRY_COMPARE_WITH_TIMEOUT(firstValue(kept), QStringLiteral("79"), kCopyLimitMs);
    // The later copy goes to the same place, so neither the box nor the line is repeated.
    QCOMPARE(messagesContaining(rig, kept), 1);
    QCOMPARE(linesContaining(rig.errorLines, kept), 1);

    // A signal: the copy is current, where it is is told again, and the end is no success.
    rig.lap->lifecycle().endUnattended();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    // One line from the first copy and one from the end make two.
    QCOMPARE(linesContaining(rig.errorLines, kept), 2);
    QVERIFY(rig.lap->lifecycle().endsInFailure());
    QCOMPARE(firstValue(kept), QStringLiteral("79"));
}

void RecoveryTest::copyThatCannotBeKeptAnywhereIsToldOnceAndFailsTheEnd() {
    LifecycleRig rig;
    blockOwnPlace(rig);
    // A link in the place of the private folder, and a folder that others may enter.
    const QString elsewhere = rig.scratchFile(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    // If the link were followed, the copy would land in "elsewhere", which must still be empty
    // below.
    QVERIFY(QFile::link(elsewhere, rig.scratchFile(QStringLiteral("linked"))));
    const QString open = rig.scratchFile(QStringLiteral("open"));
    QVERIFY(QDir().mkpath(open));
    // The mode is set explicitly because the umask cuts what mkpath gives: with 022 the folder
    // would get 0755.
    QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
    rig.environment.recoveryFallbacks = {fallback(rig, QStringLiteral("linked")),
                                         fallback(rig, QStringLiteral("open"))};
    rig.start();
    rig.modify(77);
    const QString nowhere = QStringLiteral("sehová sem írható");
    QTRY_COMPARE_WITH_TIMEOUT(messagesContaining(rig, nowhere), 1, kCopyLimitMs);
    rig.modify(78);
    // Polling cannot prove that nothing happens, so this waits twice the write delay, long enough
    // for the second change to be tried and a repeated message to show.
    QTest::qWait(2 * quellar::window::shell::RecoveryKeeper::kWriteDelayMs);
    QCOMPARE(messagesContaining(rig, nowhere), 1);
    QCOMPARE(linesContaining(rig.errorLines, nowhere), 1);
    QVERIFY(QDir(elsewhere).isEmpty());
    QVERIFY(QDir(open).isEmpty());

    rig.lap->lifecycle().endUnattended();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(linesContaining(rig.errorLines, nowhere), 2);
    QVERIFY(rig.lap->lifecycle().endsInFailure());
}

void RecoveryTest::cancelledSaveAtQuitKeepsTheSet() {
    LifecycleRig rig;
    rig.start();
    rig.modify(77);
    // Yes accepts the offer to save, and the empty file name then cancels the file dialog. Both
    // answers must be in place before close().
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.dialogs.chooseFile(std::nullopt);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.dialogs.fileDialogs.size(), std::size_t{1});
    QCOMPARE(rig.processEnds, 1);
    // The window was closed right after the change without waiting for a delayed copy, so the quit
    // itself has to see to it that the set is kept.
    QCOMPARE(firstValue(rig.environment.recoveryFile), QStringLiteral("77"));
    QVERIFY(!rig.lap->lifecycle().endsInFailure());

    // The next start offers it as after an unattended end.
    LifecycleRig next;
    // The second rig has temporary folders of its own, so the copy is carried over by hand;
    // QFile::copy does not create the folder.
    QVERIFY(QDir().mkpath(QFileInfo(next.environment.recoveryFile).absolutePath()));
    QVERIFY(QFile::copy(rig.environment.recoveryFile, next.environment.recoveryFile));
    next.start();
    next.dialogs.answer(MessageAnswer::Yes);
    next.lap->lifecycle().offerRecovery();
    QCOMPARE(next.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(next.control<QLineEdit>(QStringLiteral("TF_0"))->text(), QStringLiteral("77"));
}

void RecoveryTest::setLetGoAtQuitLeavesNoCopy() {
    LifecycleRig rig;
    rig.start();
    rig.modify(77);
    // Without a copy on disk first, its absence at the end would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rig.environment.recoveryFile), kCopyLimitMs);
    rig.dialogs.answer(MessageAnswer::No);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

void RecoveryTest::copyInThePrivateFolderIsOfferedAtStart() {
    LifecycleRig earlier;
    blockOwnPlace(earlier);
    const QString kept = fallback(earlier, QStringLiteral("Quellar-user"));
    earlier.environment.recoveryFallbacks = {kept};
    earlier.start();
    earlier.modify(77);
    earlier.lap->lifecycle().endUnattended();
    QVERIFY(earlier.runUntilEnded());
    QCOMPARE(firstValue(kept), QStringLiteral("77"));

    // The rig named earlier must stay alive until the end, since the kept copy lies in its
    // temporary folder. This rig's own recovery place is empty, so the offer can only come from
    // the fallback.
    LifecycleRig rig;
    rig.environment.recoveryFallbacks = {kept};
    rig.start();
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.lap->lifecycle().offerRecovery();
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_0"))->text(), QStringLiteral("77"));
    QVERIFY(rig.lap->state().modified);
    // Once taken over, the copy is removed from the fallback, while the set still counts as
    // modified.
    QVERIFY(!QFile::exists(kept));
}

void RecoveryTest::copyInAFolderOthersMayEnterIsNotOffered() {
    LifecycleRig rig;
    const QString folder = rig.scratchFile(QStringLiteral("Quellar-user"));
    const QString planted = folder + QStringLiteral("/Quellar-recovery.pwm");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QFile file(planted);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is a readable value, so only the folder's mode 0777 can be the reason for no
    // offer. The file is also left where it is, neither deleted nor renamed.
    file.write("77\r\n");
    file.close();
    rig.environment.recoveryFallbacks = {planted};
    rig.start();
    rig.lap->lifecycle().offerRecovery();
    QVERIFY(rig.dialogs.messages.empty());
    QVERIFY(QFile::exists(planted));
}

void RecoveryTest::unreadableCopyIsKeptAsDamaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readError");
    // These bytes are readable values; the failure comes from the fault injected in the test.
    QTest::newRow("read error") << QByteArray("77\r\n24\r\n") << true;
    QTest::newRow("junk") << QByteArray(2 * 1024 * 1024, 'x') << false;
    QTest::newRow("no value") << QByteArray() << false;
}

void RecoveryTest::unreadableCopyIsKeptAsDamaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readError);
    LifecycleRig rig;
    const QString path = rig.environment.recoveryFile;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    rig.start();
    rig.dialogs.answer(MessageAnswer::Yes);
    {
        // The fault lasts only for this block. The damaged name also contains
        // "Quellar-recovery.pwm", so a fault still active could make the check of its content fail
        // too.
        std::optional<quellar::testing::InjectedFault> fault;
        if (readError) {
            fault.emplace(quellar::testing::Fault{.call = quellar::testing::FaultyCall::Read,
                                                  .pathPart = "Quellar-recovery.pwm"});
        }
        rig.lap->lifecycle().offerRecovery();
    }
    const QString damaged = path + QStringLiteral(".damaged");
    QVERIFY(!QFile::exists(path));
    // The file is set aside under the new name byte for byte, whatever the reason it could not be
    // read.
    QCOMPARE(contentOf(damaged), bytes);
    QCOMPARE(messagesContaining(rig, damaged), 1);
    QVERIFY(!rig.lap->state().modified);
}

void RecoveryTest::failedSettingsWriteIsToldAndFailsTheEnd() {
    LifecycleRig rig;
    // A file where the settings' folder should be.
    const QString folder = QFileInfo(rig.settingsFile).absolutePath();
    // A plain file takes the name of the folder, so the settings file below it cannot be created.
    // Nothing is modified in this test, so the failed end stems from the settings and not from a
    // recovery copy.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rig.start();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(linesContaining(rig.errorLines, rig.settingsFile), 1);
    QVERIFY(rig.lap->lifecycle().endsInFailure());
}

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
