#include <sys/stat.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <chrono>
#include <filesystem>

#include "core/port/system_calls.h"
#include "injected_faults.h"
#include "lifecycle_rig.h"
#include "window/form/settings_keys.h"
#include "window/port_tools/port_startup.h"
#include "window/shell/ini_settings_store.h"

using quellar::testing::CountedCalls;
using quellar::testing::kAllOff;
using quellar::testing::LifecycleRig;
using quellar::window::shell::IniSettingsStore;
namespace keys = quellar::window::form::settings_keys;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The inode and the modification time: a rewrite changes both.
QString stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return QStringLiteral("%1 %2.%3")
        .arg(info.st_ino)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

// The syncs and renames in the folder of the settings file, as the rig lays it out.
QString settingsFolderPart(const LifecycleRig& rig) {
    const QFileInfo folder(QFileInfo(rig.settingsFile).absolutePath());
    return QFileInfo(folder.absolutePath()).fileName() + QLatin1Char('/') + folder.fileName();
}

// The five choices as the end of a run with the start-up defaults writes them.
const QByteArray kDefaultChoices = "[Setup]\nLPT=\" 0\"\nSeb=100\nInv0=0\nInv1=0\nInv2=0\n";

}  // namespace

// The settings file of the window as the operator left it, damaged or written by hand.
class SettingsFileTest : public QObject {
    Q_OBJECT

  private slots:
    void damagedFile_data();
    void damagedFile();
    void soundFileTellsNothing();
    void commaInAStepRateIsText();
    void endWritesTheChoicesOnce_data();
    void endWritesTheChoicesOnce();
    void selectedRevisionIsInTheFileAtOnce();
};

void SettingsFileTest::damagedFile_data() {
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<QString>("told");

    QTest::newRow("line without =") << QByteArray("stray") << "nincs benne „=” jel";
    QTest::newRow("header without ]") << QByteArray("[Setup") << "hiányzik a „]”";
    QTest::newRow("empty key") << QByteArray("=7") << "hiányzik a kulcs neve";
    QTest::newRow("quote never closed") << QByteArray("Port=\"sim") << "nincs lezárva";
}

// One damaged line: start-up takes every readable value, the port opens for the item the list
// selects, the operator is told once which file and line, and shutdown keeps the damaged file
// before it writes a fresh one with nothing of the operator's lost.
void SettingsFileTest::damagedFile() {
    QFETCH(QByteArray, stray);
    QFETCH(QString, told);
    LifecycleRig rig;
    const QByteArray original =
        "[Setup]\r\nLPT=\" 1\"\r\nSeb=250\r\n" + stray + "\r\nInv1=1\r\nPCB=32\r\n";
    writeFile(rig.settingsFile, original);

    rig.start();
    QCOMPARE(rig.selectedLpt(), QStringLiteral("&H278"));
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral("250"));
    QVERIFY(!rig.invert(0)->isChecked());
    QVERIFY(rig.invert(1)->isChecked());
    QVERIFY(rig.lap->menus().Mpcb32->isChecked());
    quellar::port::RealSystemCalls noPorts(rig.scratchFile(QStringLiteral("root")).toStdString());
    QCOMPARE(
        quellar::window::port_tools::openStartupPort(noPorts, rig.settings, std::nullopt).lptBase,
        std::uint32_t{0x278});

    const QStringList notices = rig.settings.store().notices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.front().contains(rig.settingsFile), qPrintable(notices.front()));
    QVERIFY2(notices.front().contains(QStringLiteral("4. sor: ")), qPrintable(notices.front()));
    QVERIFY2(notices.front().contains(told), qPrintable(notices.front()));
    QVERIFY2(notices.front().contains(rig.settingsFile + QStringLiteral(".damaged")),
             qPrintable(notices.front()));

    rig.port.clearTrace();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.linkBytes(0x278), kAllOff);
    QCOMPARE(contentOf(rig.settingsFile + QStringLiteral(".damaged")), original);
    const auto fresh = IniSettingsStore::atFile(rig.settingsFile);
    QVERIFY(fresh->notices().isEmpty());
    QCOMPARE(fresh->value(keys::kSection, keys::kLpt), QStringLiteral(" 1"));
    QCOMPARE(fresh->value(keys::kSection, keys::kSeb), QStringLiteral("250"));
    QCOMPARE(fresh->value(keys::kSection, keys::kInv[1]), QStringLiteral("1"));
    QCOMPARE(fresh->value(keys::kSection, keys::kPcb), QStringLiteral("32"));
}

void SettingsFileTest::soundFileTellsNothing() {
    LifecycleRig rig;
    writeFile(rig.settingsFile, "[Setup]\nLPT=\" 2\"\n");
    rig.start();
    QCOMPARE(rig.selectedLpt(), QStringLiteral("&H3BC"));
    QVERIFY(rig.settings.store().notices().isEmpty());
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QVERIFY(!QFile::exists(rig.settingsFile + QStringLiteral(".damaged")));
}

// A hand-written rate with a decimal comma is the text the line holds, and stays that text.
void SettingsFileTest::commaInAStepRateIsText() {
    LifecycleRig rig;
    writeFile(rig.settingsFile, "[Setup]\nSeb=1,5\n");
    rig.start();
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral("1,5"));
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.stored(keys::kSeb), QStringLiteral("1,5"));
    QVERIFY(contentOf(rig.settingsFile).contains("Seb=\"1,5\"\n"));
}

void SettingsFileTest::endWritesTheChoicesOnce_data() {
    QTest::addColumn<QByteArray>("before");  // empty: no file yet
    QTest::addColumn<bool>("operatorChanges");
    QTest::addColumn<int>("rewrites");

    QTest::newRow("first run") << QByteArray() << false << 1;
    QTest::newRow("choices changed") << kDefaultChoices << true << 1;
    QTest::newRow("nothing changed") << kDefaultChoices << false << 0;
}

// Every rewrite syncs the file and its folder, and a slow home holds the end of the run for
// each: the choices go out in one rewrite, and none when the file holds them already.
void SettingsFileTest::endWritesTheChoicesOnce() {
    QFETCH(QByteArray, before);
    QFETCH(bool, operatorChanges);
    QFETCH(int, rewrites);
    LifecycleRig rig;
    if (!before.isEmpty()) {
        writeFile(rig.settingsFile, before);
        const std::filesystem::path file(QFile::encodeName(rig.settingsFile).toStdString());
        std::filesystem::last_write_time(
            file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    }
    const QString stamp = stampOf(rig.settingsFile);
    rig.start();
    if (operatorChanges) {
        rig.lpt()->setCurrentRow(1);
        rig.invert(2)->setChecked(true);
    }
    {
        const CountedCalls counted(settingsFolderPart(rig).toStdString());
        rig.lap->close();
        QVERIFY(rig.runUntilEnded());
        qInfo("end of the run: %d renames, %d fsyncs", counted.renames(), counted.fsyncs());
        QCOMPARE(counted.renames(), rewrites);
        QCOMPARE(counted.fsyncs(), 2 * rewrites);
    }
    QCOMPARE(rig.processEnds, 1);
    QVERIFY2(rig.errorLines.isEmpty(), qPrintable(rig.errorLines.join(QLatin1Char('\n'))));
    QCOMPARE(rig.stored(keys::kLpt), operatorChanges ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    QCOMPARE(rig.stored(keys::kSeb), QStringLiteral("100"));
    QCOMPARE(rig.stored(keys::kInv[0]), QStringLiteral("0"));
    QCOMPARE(rig.stored(keys::kInv[1]), QStringLiteral("0"));
    QCOMPARE(rig.stored(keys::kInv[2]),
             operatorChanges ? QStringLiteral("1") : QStringLiteral("0"));
    if (rewrites == 0) {
        QCOMPARE(stampOf(rig.settingsFile), stamp);
        QCOMPARE(contentOf(rig.settingsFile), before);
    }
}

// The board revision is kept when the operator chooses it, not only at the end of the run.
void SettingsFileTest::selectedRevisionIsInTheFileAtOnce() {
    LifecycleRig rig;
    writeFile(rig.settingsFile, kDefaultChoices);
    rig.start();
    {
        const CountedCalls counted(settingsFolderPart(rig).toStdString());
        rig.lap->menus().Mpcb32->trigger();
        QCOMPARE(counted.renames(), 1);
    }
    QCOMPARE(rig.stored(keys::kPcb), QStringLiteral("32"));
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(contentOf(rig.settingsFile), kDefaultChoices + "PCB=32\n");
}

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
