/*
 * Each test builds its own LifecycleRig, puts what the run should find in place (a stored setting,
 * a notes file, a kept set), calls start() and then reads the controls, menus, caption, state and
 * recorded port writes. What start-up reads has to be there before start(), so the order of those
 * two steps matters. The recovery tests take one step more: they queue an answer in the fake
 * dialogs and call offerRecovery(), which asks its question and acts on the answer within that
 * call.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "lifecycle_rig.h"
#include "window/form/settings_keys.h"
#include "window/shell/info_page_text.h"
#include "window/shell/lifecycle.h"
#include "window/shell/recovery_file.h"

using quellar::testing::LifecycleRig;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
namespace keys = quellar::window::form::settings_keys;

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void firstRunTakesTheDefaults();
    // Qt Test pairs a slot with the one of the same name ending in `_data` and runs it once for
    // each row of that table, so the two names must change together.
    void storedPortSelection_data();
    void storedPortSelection();
    void storedStepRateIsTakenAsItIs();
    void storedInversion_data();
    void storedInversion();
    void storedBoardRevision_data();
    void storedBoardRevision();
    void damagedSettingsFileStartsWithTheDefaults();
    void captionNamesTheProgramVersion();
    void infoText_data();
    void infoText();
    void infoFileNameMustMatchInLetterCase();
    void startUpIdlesTheLinkLines();
    void noRecoveryFileAsksNothing();
    void recoveryFileOpenedOnYes();
    void recoveryFileDroppedOnNo();
};

namespace {

// Reads the text from the property kept on the box, because toPlainText() gives line ends as a
// bare "\n" and would hide whether the page text uses "\r\n".
QString infoTextOf(const LifecycleRig& rig) {
    return rig.control<QPlainTextEdit>(QStringLiteral("InfoT"))
        ->property(quellar::window::shell::kInfoTextProperty)
        .toString();
}

}  // namespace

// Nothing is stored here, so the expected values are the defaults for absent keys. They are not
// the results for empty values: an empty inversion reads as checked and an empty board revision as
// PCB V3.2.
void StartupTest::firstRunTakesTheDefaults() {
    LifecycleRig rig;
    rig.start();
    QCOMPARE(rig.selectedLpt(), QStringLiteral("&H378"));
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral("100"));
    for (int axis = 0; axis < 3; ++axis) {
        QVERIFY(!rig.invert(axis)->isChecked());
    }
    QVERIFY(rig.lap->menus().Mpcb40->isChecked());
    QVERIFY(!rig.lap->menus().Mpcb32->isChecked());
    QCOMPARE(rig.control<QLabel>(QStringLiteral("PCBV"))->text(), QStringLiteral("PCB V4.x"));
    QCOMPARE(infoTextOf(rig), QString::fromUtf8("hiányzik"));
    QVERIFY(!rig.lap->state().modified);
    QVERIFY(rig.dialogs.messages.empty());
    // Start-up reads the store and writes nothing back.
    QVERIFY(rig.settings.writes.isEmpty());
}

// The stored text is a row number, with a leading space allowed: " 1" selects row 1, &H278. Text
// that is no number, and numbers outside the list, fall back to row 0, &H378.
void StartupTest::storedPortSelection_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("second item") << QStringLiteral(" 1") << QStringLiteral("&H278");
    QTest::newRow("third item") << QStringLiteral(" 2") << QStringLiteral("&H3BC");
    QTest::newRow("above the list") << QStringLiteral("7") << QStringLiteral("&H378");
    QTest::newRow("below -1") << QStringLiteral("-2") << QStringLiteral("&H378");
    QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("&H378");
    // -1 is Qt's row number for "nothing selected", so it counts as a valid stored choice and does
    // not fall back to the first item.
    QTest::newRow("no selection") << QStringLiteral("-1") << QString();
}

void StartupTest::storedPortSelection() {
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    LifecycleRig rig;
    rig.store(keys::kLpt, stored);
    rig.start();
    QCOMPARE(rig.selectedLpt(), selected);
}

// Unlike the port selection, the step rate is not checked at start-up: a word that is no number
// reaches the box unchanged instead of giving way to the default 100.
void StartupTest::storedStepRateIsTakenAsItIs() {
    LifecycleRig rig;
    rig.store(keys::kSeb, QStringLiteral("lassan"));
    rig.start();
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral("lassan"));
}

// Of these values only "0" leaves the box clear. The empty text counts as set, although a key that
// was never stored leaves the box clear.
void StartupTest::storedInversion_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("yes") << QStringLiteral("yes") << true;
    QTest::newRow("empty") << QString() << true;
}

void StartupTest::storedInversion() {
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    LifecycleRig rig;
    // Only the middle axis is stored, so a value that reached a neighbour by a wrong index would
    // show in the checks of axes 0 and 2.
    rig.store(keys::kInv[1], stored);
    rig.start();
    QCOMPARE(rig.invert(1)->isChecked(), checked);
    QVERIFY(!rig.invert(0)->isChecked());
    QVERIFY(!rig.invert(2)->isChecked());
}

// Label and menu marks must tell the same revision, and just one of the two menu entries may be
// checked.
void StartupTest::storedBoardRevision_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("32") << QStringLiteral("32") << QStringLiteral("PCB V3.2");
    QTest::newRow("empty") << QString() << QStringLiteral("PCB V3.2");
    QTest::newRow("40") << QStringLiteral("40") << QStringLiteral("PCB V4.x");
}

void StartupTest::storedBoardRevision() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    LifecycleRig rig;
    rig.store(keys::kPcb, stored);
    rig.start();
    QCOMPARE(rig.control<QLabel>(QStringLiteral("PCBV"))->text(), shown);
    QCOMPARE(rig.lap->menus().Mpcb32->isChecked(), shown == QStringLiteral("PCB V3.2"));
    QCOMPARE(rig.lap->menus().Mpcb40->isChecked(), shown == QStringLiteral("PCB V4.x"));
}

void StartupTest::damagedSettingsFileStartsWithTheDefaults() {
    LifecycleRig rig;
    // QFile::open() creates the file but not its folder, so the folder has to be made first.
    QVERIFY(QDir().mkpath(QFileInfo(rig.settingsFile).absolutePath()));
    QFile file(rig.settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes still contain `LPT=" 1`. Were that line accepted, row 1 (&H278) would be selected,
    // so the expected &H378 shows that the default was taken.
    const char garbage[] = "\x00\xFF[Setup\nLPT=\" 1\n\x01\x02garbage\xC3";
    // The length comes from the array, less the terminating zero. The text begins with a zero
    // byte, so a length found by searching for the end would be 0.
    QCOMPARE(file.write(garbage, sizeof garbage - 1), qint64(sizeof garbage - 1));
    // Closing flushes what QFile has buffered, so that start-up reads the whole content.
    file.close();
    rig.start();
    QCOMPARE(rig.selectedLpt(), QStringLiteral("&H378"));
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral("100"));
    QVERIFY(rig.lap->isVisible());
}

void StartupTest::captionNamesTheProgramVersion() {
    LifecycleRig rig;
    rig.start();
    QCOMPARE(rig.lap->windowTitle(), QStringLiteral("Vorel CNC Quellar V2.2.0"));
}

void StartupTest::infoText_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("two lines") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    // A lone "\r" ends a line too, and the "\r\n" at the very end adds no empty line after "b".
    // The row above shows the reverse case: a last line without an end is given one.
    QTest::newRow("two lines, each ended")
        << QByteArray("a\rb\r\n") << QStringLiteral("a\r\nb\r\n");
    // An empty file gives an empty page, while an absent one gives the word for missing.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QByteArray("Bekötés: LPT \xE2\x86\x92 CON1\r\nőrző\r\n")
                           << QString::fromUtf8("Bekötés: LPT → CON1\r\nőrző\r\n");
    // 0xF6 and 0xF5 cannot occur in UTF-8, so these bytes are read as code page 1250. There 0xF5
    // is ő and 0xFB is ű; Latin-1 would give õ and û.
    QTest::newRow("code page 1250")
        << QByteArray("Bek\xF6t\xE9s\r\n\xF5r\xFB\r\n") << QString::fromUtf8("Bekötés\r\nőrű\r\n");
    // No line ends within the limit: the page still says why it shows no notes.
    QTest::newRow("over 1 MiB") << QByteArray(1024 * 1024 + 1, 'x')
                                << QString::fromUtf8(
                                       "Az Info.txt hosszabb 1 MiB-nál, csak az eleje "
                                       "látszik.\r\n\r\n");
}

void StartupTest::infoText() {
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    LifecycleRig rig;
    rig.writeExecutableFile(QStringLiteral("Info.txt"), file);
    rig.start();
    QCOMPARE(infoTextOf(rig), text);
    auto* box = rig.control<QPlainTextEdit>(QStringLiteral("InfoT"));
    // The box itself holds the same text, but Qt returns its line ends as "\n", so the expected
    // text is converted before comparing.
    QCOMPARE(box->toPlainText(),
             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Both files exist next to the executable, yet the page reports the notes as missing, because
// neither is spelled exactly `Info.txt`.
void StartupTest::infoFileNameMustMatchInLetterCase() {
    LifecycleRig rig;
    rig.writeExecutableFile(QStringLiteral("INFO.TXT"), "a\r\n");
    rig.writeExecutableFile(QStringLiteral("info.txt"), "b\r\n");
    rig.start();
    QCOMPARE(infoTextOf(rig), QString::fromUtf8("hiányzik"));
}

void StartupTest::startUpIdlesTheLinkLines() {
    LifecycleRig rig;
    rig.store(keys::kLpt, QStringLiteral(" 1"));
    // All data bits are set high through the inner port, past the recorder, so the trace holds no
    // write of the test's own. Clearing bit 5 (0x20) and bit 7 (0x80) of 0xFF then leaves 0x5F.
    rig.port.inner().write(0x278, 0xFF);
    rig.start();
    // The last write of start-up goes to the selected port with both link lines low (data bits
    // 5 and 7 on PCB V4.x) and every other bit as it was.
    QVERIFY(!rig.port.trace().empty());
    const auto last = rig.port.trace().back();
    QCOMPARE(last.address, std::uint32_t{0x278});
    QCOMPARE(last.value, std::uint8_t{0x5F});
}

namespace {

// A kept set whose X half-step time is 77, as a signal leaves it.
void keepSet(const LifecycleRig& rig) {
    quellar::setupfile::SetupLines lines;
    // Each parameter gets the same text except the first, so a test can tell the kept set from the
    // start value 91 and notice values that moved to another box.
    lines.parameterTexts.fill("24");
    lines.parameterTexts[0] = "77";
    lines.ut = "1000";
    lines.tures = "1";
    lines.verz = "V?.?.?";
    lines.firmwareVersion = {"5", "0", "3"};
    QVERIFY(quellar::window::shell::writeRecoveryFile(rig.environment.recoveryFile, lines));
}

const QString kRecoveryQuestion = QString::fromUtf8(
    "A program előző futása mentetlen beállításokkal ért véget.\r\n"
    "Megnyissam a megőrzött beállításokat?");

}  // namespace

void StartupTest::noRecoveryFileAsksNothing() {
    LifecycleRig rig;
    rig.start();
    rig.lap->lifecycle().offerRecovery();
    QVERIFY(rig.dialogs.messages.empty());
}

void StartupTest::recoveryFileOpenedOnYes() {
    LifecycleRig rig;
    keepSet(rig);
    rig.start();
    // The answer must be queued before offerRecovery(), which needs it while the call runs.
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.lap->lifecycle().offerRecovery();
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(rig.dialogs.messages.front().icon, MessageIcon::Exclamation);
    QCOMPARE(rig.dialogs.messages.front().buttons, MessageButtons::YesNo);
    QCOMPARE(rig.dialogs.messages.front().text, kRecoveryQuestion);
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_0"))->text(), QStringLiteral("77"));
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_1"))->text(), QStringLiteral("24"));
    // The set is in no file the operator chose: closing will ask to save it.
    QVERIFY(rig.lap->state().modified);
    QCOMPARE(rig.lap->windowTitle(), QStringLiteral("Vorel CNC Quellar V2.2.0"));
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

// Declining leaves the start value 91 in place and the set unmodified, but removes the file as
// well, so the next start has nothing to ask about.
void StartupTest::recoveryFileDroppedOnNo() {
    LifecycleRig rig;
    keepSet(rig);
    rig.start();
    rig.dialogs.answer(MessageAnswer::No);
    rig.lap->lifecycle().offerRecovery();
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_0"))->text(), QStringLiteral("91"));
    QVERIFY(!rig.lap->state().modified);
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
