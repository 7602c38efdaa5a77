// The folder the setup-file dialogs start in: the last one used, through the run and from one
// run to the next in the settings file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

#include "lifecycle_rig.h"
#include "window/form/settings_keys.h"
#include "window/shell/ini_settings_store.h"
#include "window/shell/start_file.h"

using quellar::testing::LifecycleRig;
using quellar::window::form::FileDialogRequest;
using quellar::window::shell::IniSettingsStore;
namespace keys = quellar::window::form::settings_keys;

namespace {

const QString kPresetName = QStringLiteral("Modositott.pwm");

// Runs a file command through its menu item, the dialog answering `chosen` (none: cancelled).
void command(LifecycleRig& rig, FileDialogRequest::Mode mode, std::optional<QString> chosen) {
    rig.dialogs.chooseFile(std::move(chosen));
    const bool save = mode == FileDialogRequest::Mode::Save;
    (save ? rig.lap->menus().MFSetMent : rig.lap->menus().MFSetNyit)->trigger();
}

// The folder the last file dialog started in, and that it proposed the usual name.
QString lastDialogFolder(const LifecycleRig& rig) {
    if (rig.dialogs.fileDialogs.empty()) {
        return QStringLiteral("<no dialog>");
    }
    const FileDialogRequest& request = rig.dialogs.fileDialogs.back();
    return request.presetName == kPresetName ? request.folder : QStringLiteral("<other name>");
}

// A folder under the rig's scratch folder, made on disk.
QString madeFolder(const LifecycleRig& rig, const QString& name) {
    const QString path = rig.scratchFile(name);
    QDir().mkpath(path);
    return path;
}

// What the settings file holds under the key, read as the next run reads it.
std::optional<QString> storedInFile(const LifecycleRig& rig, const QString& key) {
    return IniSettingsStore::atFile(rig.settingsFile)->value(keys::kSection, key);
}

}  // namespace

class DialogFolderTest : public QObject {
    Q_OBJECT

  private slots:
    void firstDialogStartsInTheWorkingFolder();
    void dialogsFollowTheLastChoice_data();
    void dialogsFollowTheLastChoice();
    void fileNamedAtStartSetsTheFolder();
    void folderOutlivesTheRun();
    void goneFolderFallsBackAndIsKept();
    void noFolderUsedStoresNothing();
};

void DialogFolderTest::firstDialogStartsInTheWorkingFolder() {
    LifecycleRig rig;
    rig.start();
    command(rig, FileDialogRequest::Mode::Open, std::nullopt);
    QCOMPARE(lastDialogFolder(rig), QDir::currentPath());
}

void DialogFolderTest::dialogsFollowTheLastChoice_data() {
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("secondMode");
    using Mode = FileDialogRequest::Mode;
    QTest::newRow("save, then open") << int(Mode::Save) << int(Mode::Open);
    QTest::newRow("open, then save") << int(Mode::Open) << int(Mode::Save);
    QTest::newRow("open, then open") << int(Mode::Open) << int(Mode::Open);
}

// Whatever the command and whether the file was there or not, the next dialog starts in the
// chosen file's folder, proposing the usual name; a cancelled dialog changes nothing.
void DialogFolderTest::dialogsFollowTheLastChoice() {
    QFETCH(int, firstMode);
    QFETCH(int, secondMode);
    LifecycleRig rig;
    rig.start();
    const QString first = madeFolder(rig, QStringLiteral("első"));
    const QString second = madeFolder(rig, QStringLiteral("második"));

    command(rig, FileDialogRequest::Mode(firstMode), first + QStringLiteral("/a.pwm"));
    command(rig, FileDialogRequest::Mode(secondMode), std::nullopt);
    QCOMPARE(lastDialogFolder(rig), first);
    command(rig, FileDialogRequest::Mode(secondMode), second + QStringLiteral("/b.pwm"));
    command(rig, FileDialogRequest::Mode(firstMode), std::nullopt);
    QCOMPARE(lastDialogFolder(rig), second);
}

// A file opened from the file manager is the last one used, too.
void DialogFolderTest::fileNamedAtStartSetsTheFolder() {
    LifecycleRig rig;
    rig.start();
    const QString folder = madeFolder(rig, QStringLiteral("gép 3"));
    QFile file(folder + QStringLiteral("/x.pwm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    quellar::window::shell::openAtStart(*rig.lap, file.fileName());
    command(rig, FileDialogRequest::Mode::Save, std::nullopt);
    QCOMPARE(lastDialogFolder(rig), folder);
}

// Stored at shutdown with the other choices, under its own key, and the next run's first
// dialog starts there; a name with the characters an INI file treats specially survives.
void DialogFolderTest::folderOutlivesTheRun() {
    LifecycleRig first;
    first.start();
    const QString folder = madeFolder(first, QString::fromUtf8("Beállítások; \"A=B\" \\ #1"));
    command(first, FileDialogRequest::Mode::Save, folder + QStringLiteral("/a.pwm"));
    first.lap->close();
    QVERIFY(first.runUntilEnded());
    QCOMPARE(first.processEnds, 1);
    QCOMPARE(first.settings.writes.last(), keys::kMappa);
    QCOMPARE(storedInFile(first, keys::kMappa), std::optional(folder));

    LifecycleRig next;
    QVERIFY(QDir().mkpath(QFileInfo(next.settingsFile).absolutePath()));
    QVERIFY(QFile::copy(first.settingsFile, next.settingsFile));
    next.start();
    command(next, FileDialogRequest::Mode::Open, std::nullopt);
    QCOMPARE(lastDialogFolder(next), folder);
}

// A stored folder that is gone (a stick pulled out) gives the working folder, as a first run
// does, and stays stored for when it is back.
void DialogFolderTest::goneFolderFallsBackAndIsKept() {
    LifecycleRig rig;
    const QString gone = rig.scratchFile(QStringLiteral("pulled-stick"));
    rig.store(keys::kMappa, gone);
    rig.start();
    command(rig, FileDialogRequest::Mode::Open, std::nullopt);
    QCOMPARE(lastDialogFolder(rig), QDir::currentPath());
    QVERIFY(QDir().mkpath(gone));
    command(rig, FileDialogRequest::Mode::Open, std::nullopt);
    QCOMPARE(lastDialogFolder(rig), gone);
    QVERIFY(QDir(gone).removeRecursively());
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(storedInFile(rig, keys::kMappa), std::optional(gone));
}

void DialogFolderTest::noFolderUsedStoresNothing() {
    LifecycleRig rig;
    rig.start();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(!rig.settings.writes.contains(keys::kMappa));
    QCOMPARE(storedInFile(rig, keys::kMappa), std::nullopt);
}

QTEST_MAIN(DialogFolderTest)
#include "dialog_folder_test.moc"
