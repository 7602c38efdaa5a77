// The setup file named on the command line, opened once the window is up, after the offer of a
// set that an earlier run kept.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "lifecycle_rig.h"
#include "window/shell/recovery_file.h"
#include "window/shell/start_file.h"

using quellar::testing::LifecycleRig;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;

Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(std::optional<MessageAnswer>)

namespace {

// A setup file as saving right after start-up writes it, with line 1 (the X half-step time)
// and line 17 (the firmware's major version, which sets the edition) given, and any lines after
// `brokenLine` replaced by a value too large for a whole number.
QByteArray setupFile(const QByteArray& halfStep, const QByteArray& major, int brokenLine = 0) {
    QList<QByteArray> lines{"91", "91", "91", "244", "244", "244",  "24", "24",
                            "24", "24", "24", "24",  " 0",  "1000", "1",  "V?.?.?",
                            " 5", " 0", " 3", "F",   "F",   "F"};
    lines[0] = halfStep;
    lines[16] = major;
    if (brokenLine > 0) {
        lines[brokenLine - 1] = "1E+400";
    }
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The set a signal left behind: an X half-step time of 77.
void keepSet(const LifecycleRig& rig) {
    quellar::setupfile::SetupLines lines;
    lines.parameterTexts.fill("24");
    lines.parameterTexts[0] = "77";
    lines.ut = "1000";
    lines.tures = "1";
    lines.verz = "V?.?.?";
    lines.firmwareVersion = {"5", "0", "3"};
    QVERIFY(quellar::window::shell::writeRecoveryFile(rig.environment.recoveryFile, lines));
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kCaption = QStringLiteral("Vorel CNC Quellar V2.2.0");
const QString kRecoveryQuestion = QString::fromUtf8(
    "A program előző futása mentetlen beállításokkal ért véget.\r\n"
    "Megnyissam a megőrzött beállításokat?");
const QString kMissing =
    QString::fromUtf8("'Marás.pwm' nem létezik!\r\nAdjon meg létező File nevet!");
const QString kTooLarge = QStringLiteral("Eror in File funktions ! Error Code: 6");

}  // namespace

class StartFileTest : public QObject {
    Q_OBJECT

  private slots:
    void fileNamedAtStart_data();
    void fileNamedAtStart();
    void withoutAFileOnlyTheOfferIsMade();
};

void StartFileTest::fileNamedAtStart_data() {
    QTest::addColumn<std::optional<MessageAnswer>>("kept");  // none: no set was kept
    QTest::addColumn<std::optional<QByteArray>>("file");     // none: the file does not exist
    QTest::addColumn<QStringList>("told");                   // the messages, in order
    QTest::addColumn<QString>("halfStep");                   // TF(0) afterwards
    QTest::addColumn<bool>("vorel");                         // the edition afterwards
    QTest::addColumn<bool>("titled");                        // the caption names the file
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("keptAgain");  // the kept set is in the recovery file once more

    const auto none = std::optional<MessageAnswer>();
    const auto missing = std::optional<QByteArray>();
    QTest::newRow("sound file, Vorel edition")
        << none << std::optional(setupFile("55", " 2")) << QStringList{} << "55" << true << true
        << false << false;
    QTest::newRow("sound file, Tamax edition")
        << none << std::optional(setupFile("55", " 4")) << QStringList{} << "55" << false << true
        << false << false;
    QTest::newRow("missing file") << none << missing << QStringList{kMissing} << "91" << false
                                  << false << false << false;
    // The values before the fault stay; the edition and the modified flag are not touched.
    QTest::newRow("damaged file") << none << std::optional(setupFile("55", " 2", 3))
                                  << QStringList{kTooLarge} << "55" << false << true << true
                                  << false;
    QTest::newRow("kept set declined, then the file")
        << std::optional(MessageAnswer::No) << std::optional(setupFile("55", " 2"))
        << QStringList{kRecoveryQuestion} << "55" << true << true << false << false;
    QTest::newRow("kept set taken, then the file")
        << std::optional(MessageAnswer::Yes) << std::optional(setupFile("55", " 2"))
        << QStringList{kRecoveryQuestion} << "55" << true << true << false << true;
    QTest::newRow("kept set taken, then a damaged file")
        << std::optional(MessageAnswer::Yes) << std::optional(setupFile("55", " 2", 3))
        << QStringList{kRecoveryQuestion, kTooLarge} << "55" << false << true << true << true;
    // Nothing replaced the kept set: it is in the window, unsaved, and closing asks to save it.
    QTest::newRow("kept set taken, then a missing file")
        << std::optional(MessageAnswer::Yes) << missing << QStringList{kRecoveryQuestion, kMissing}
        << "77" << false << false << true << false;
}

void StartFileTest::fileNamedAtStart() {
    QFETCH(std::optional<MessageAnswer>, kept);
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QStringList, told);
    QFETCH(QString, halfStep);
    QFETCH(bool, vorel);
    QFETCH(bool, titled);
    QFETCH(bool, modified);
    QFETCH(bool, keptAgain);

    LifecycleRig rig;
    if (kept) {
        keepSet(rig);
        rig.dialogs.answer(*kept);
    }
    // A name the file manager passes as it is: not ASCII, and relative to no folder of ours.
    const QString path = rig.scratchFile(QString::fromUtf8("Marás.pwm"));
    if (file) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(*file), file->size());
    }
    rig.start();
    quellar::window::shell::openAtStart(*rig.lap, path);

    QStringList shown;
    for (const auto& message : rig.dialogs.messages) {
        shown << message.text;
        // The same boxes as from the menu: the question asks, the rest only tell.
        QCOMPARE(message.buttons,
                 message.text == kRecoveryQuestion ? MessageButtons::YesNo : MessageButtons::Ok);
        if (message.text == kMissing) {
            QCOMPARE(message.icon, MessageIcon::Critical);
        }
    }
    QCOMPARE(shown, told);
    QVERIFY(rig.dialogs.fileDialogs.empty());
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_0"))->text(), halfStep);
    QCOMPARE(rig.lap->menus().MBKVorel->isChecked(), vorel);
    QCOMPARE(rig.lap->menus().MBKTamax->isChecked(), !vorel);
    QCOMPARE(rig.lap->windowTitle(),
             titled ? kCaption + QString::fromUtf8("  (Marás.pwm)") : kCaption);
    QCOMPARE(rig.lap->state().modified, modified);
    QCOMPARE(QFile::exists(rig.environment.recoveryFile), keptAgain);
    if (keptAgain) {
        QVERIFY(contentOf(rig.environment.recoveryFile).startsWith("77\r\n24\r\n"));
    }
}

void StartFileTest::withoutAFileOnlyTheOfferIsMade() {
    LifecycleRig rig;
    keepSet(rig);
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.start();
    quellar::window::shell::openAtStart(*rig.lap, std::nullopt);
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("TF_0"))->text(), QStringLiteral("77"));
    QCOMPARE(rig.lap->windowTitle(), kCaption);
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

QTEST_MAIN(StartFileTest)
#include "start_file_test.moc"
