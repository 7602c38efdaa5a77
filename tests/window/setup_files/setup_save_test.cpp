#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "injected_faults.h"
#include "setup_files.h"
#include "window/setup_files/setup_file_commands.h"
#include "window_fixture.h"

using quellar::testing::Fault;
using quellar::testing::FaultyCall;
using quellar::testing::fileOf;
using quellar::testing::InjectedFault;
using quellar::testing::save;
using quellar::testing::SetupFolder;
using quellar::testing::startUpLines;
using quellar::testing::WindowFixture;
using quellar::window::form::FileDialogRequest;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::setup_files::FileCommandEnd;

namespace {

const QByteArray kOldFile = "the operator's previous setup\r\n";
const QString kDriveProblem = QStringLiteral("Drive Problem ! No Write in Drive.");

// The bytes of the first lines of the start-up file.
std::size_t bytesOfLines(int lines) {
    return static_cast<std::size_t>(fileOf(startUpLines().mid(0, lines)).size());
}

// Key by key, also the letters that have no key code of their own.
void typeAtEnd(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->end(false);
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

void expectOnlyMessage(const WindowFixture& window, const QString& text) {
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    const auto& message = window.dialogs.messages.front();
    QCOMPARE(message.text, text);
    QCOMPARE(message.icon, MessageIcon::None);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, quellar::window::form::kApplicationTitle);
}

}  // namespace

Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(FaultyCall)

class SetupSaveTest : public QObject {
    Q_OBJECT

  private slots:
    void startUpFile();
    void dialogProposesNameEveryTime();
    void cancelWritesNothing();
    void suffix_data();
    void suffix();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void readOnlyFileStays();
    void missingFolderIsDriveProblem();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void replacedFileKeepsOwner();
    void typedTextsReadBack_data();
    void typedTextsReadBack();
    void replacedFileKeepsPermissions();
    void centralEuropeanTextInCodePage1250();
    void captionUnchanged();
};

// Saved right after start-up, the file is the start-up column byte for byte, and the set no
// longer counts as modified.
void SetupSaveTest::startUpFile() {
    SetupFolder folder;
    WindowFixture window;
    window.state().modified = true;

    save(window, folder.path("start.pwm"));

    QCOMPARE(folder.read("start.pwm"), fileOf(startUpLines()));
    QVERIFY(window.dialogs.messages.empty());
    QVERIFY(!window.state().modified);
}

void SetupSaveTest::dialogProposesNameEveryTime() {
    SetupFolder folder;
    WindowFixture window;

    save(window, folder.path("first.pwm"));
    save(window, folder.path("second.pwm"));

    QCOMPARE(window.dialogs.fileDialogs.size(), std::size_t{2});
    for (const FileDialogRequest& request : window.dialogs.fileDialogs) {
        QCOMPARE(request.mode, FileDialogRequest::Mode::Save);
        QCOMPARE(request.filter, QString("Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*"));
        QCOMPARE(request.presetName, QString("Modositott.pwm"));
    }
}

void SetupSaveTest::cancelWritesNothing() {
    SetupFolder folder;
    WindowFixture window;
    window.state().modified = true;

    window.dialogs.chooseFile(std::nullopt);
    QCOMPARE(window.lap().setupFiles().MFSetMent_Click(), FileCommandEnd::Cancelled);

    QVERIFY(folder.names().isEmpty());
    QVERIFY(window.dialogs.messages.empty());
    QVERIFY(window.state().modified);
}

void SetupSaveTest::suffix_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("no extension") << "beallitas"
                                  << "beallitas.pwm";
    QTest::newRow("setup extension") << "beallitas.pwm"
                                     << "beallitas.pwm";
    QTest::newRow("other extension kept") << "beallitas.txt"
                                          << "beallitas.txt";
    QTest::newRow("dot in the name") << "gep.v2"
                                     << "gep.v2";
}

// A name typed without an extension gets ".pwm"; a name with one is kept as typed.
void SetupSaveTest::suffix() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    SetupFolder folder;
    WindowFixture window;

    save(window, folder.path(typed));

    QCOMPARE(folder.names(), QStringList{written});
    QCOMPARE(folder.read(written), fileOf(startUpLines()));
}

void SetupSaveTest::overwriteQuestion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("No") << "regi.pwm" << MessageAnswer::No << false;
    QTest::newRow("Yes") << "regi.pwm" << MessageAnswer::Yes << true;
    // The question names the file that would be replaced, with the suffix added.
    QTest::newRow("No, name without extension") << "regi" << MessageAnswer::No << false;
}

void SetupSaveTest::overwriteQuestion() {
    QFETCH(QString, typed);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, replaced);
    SetupFolder folder;
    folder.write("regi.pwm", kOldFile);
    WindowFixture window;
    window.state().modified = true;

    window.dialogs.answer(answer);
    save(window, folder.path(typed));

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    const auto& question = window.dialogs.messages.front();
    QCOMPARE(question.text, QString("'regi.pwm' már létezik!\r\nFelülírjam?"));
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.title, quellar::window::form::kApplicationTitle);
    QCOMPARE(folder.read("regi.pwm"), replaced ? fileOf(startUpLines()) : kOldFile);
    QCOMPARE(window.state().modified, !replaced);
    QCOMPARE(folder.names(), QStringList{"regi.pwm"});
}

// A read-only file is refused before anything is written, also where the program could
// replace it by a rename in a writable folder.
void SetupSaveTest::readOnlyFileStays() {
    SetupFolder folder;
    const QString path = folder.write("vedett.pwm", kOldFile);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    WindowFixture window;
    window.state().modified = true;

    window.dialogs.answer(MessageAnswer::Yes);
    save(window, path);

    QCOMPARE(window.dialogs.messages.size(), std::size_t{2});
    QCOMPARE(window.dialogs.messages.back().text, kDriveProblem);
    QCOMPARE(window.dialogs.messages.back().icon, MessageIcon::None);
    QCOMPARE(folder.read("vedett.pwm"), kOldFile);
    QCOMPARE(folder.names(), QStringList{"vedett.pwm"});
    QVERIFY(window.state().modified);
}

void SetupSaveTest::missingFolderIsDriveProblem() {
    SetupFolder folder;
    WindowFixture window;

    save(window, folder.path("nincs/setup.pwm"));

    expectOnlyMessage(window, kDriveProblem);
    QVERIFY(folder.names().isEmpty());
}

void SetupSaveTest::failedWriteKeepsOldFile_data() {
    QTest::addColumn<FaultyCall>("call");
    QTest::addColumn<int>("goodLines");  // the lines written before a failing write
    QTest::addColumn<bool>("oldFile");

    QTest::newRow("first line") << FaultyCall::Write << 0 << true;
    QTest::newRow("after five lines") << FaultyCall::Write << 5 << true;
    QTest::newRow("last line") << FaultyCall::Write << 21 << true;
    QTest::newRow("new file after five lines") << FaultyCall::Write << 5 << false;
    QTest::newRow("sync to the medium") << FaultyCall::Fsync << 0 << true;
    QTest::newRow("sync to the medium, new file") << FaultyCall::Fsync << 0 << false;
    QTest::newRow("close") << FaultyCall::Close << 0 << true;
    QTest::newRow("replacement") << FaultyCall::Rename << 0 << true;
}

// The medium fails part-way: the old file stays byte for byte, no half-written file is left, the
// operator sees the failure and the set still counts as unsaved.
void SetupSaveTest::failedWriteKeepsOldFile() {
    QFETCH(FaultyCall, call);
    QFETCH(int, goodLines);
    QFETCH(bool, oldFile);
    SetupFolder folder;
    if (oldFile) {
        folder.write("setup.pwm", kOldFile);
    }
    WindowFixture window;
    window.state().modified = true;

    window.dialogs.answer(MessageAnswer::Yes);
    window.dialogs.chooseFile(folder.path("setup.pwm"));
    const InjectedFault fault(
        Fault{.call = call, .pathPart = "setup.pwm", .afterBytes = bytesOfLines(goodLines)});
    QCOMPARE(window.lap().setupFiles().MFSetMent_Click(), FileCommandEnd::Failed);
    QCOMPARE(fault.failures(), 1);

    QCOMPARE(window.dialogs.messages.back().text,
             QString("Eror in File funktions ! Error Code: 57"));
    QCOMPARE(window.dialogs.messages.back().icon, MessageIcon::None);
    QCOMPARE(window.dialogs.messages.back().buttons, MessageButtons::Ok);
    QCOMPARE(folder.names(), oldFile ? QStringList{"setup.pwm"} : QStringList{});
    if (oldFile) {
        QCOMPARE(folder.read("setup.pwm"), kOldFile);
    }
    QVERIFY(window.state().modified);
}

// Saved by root over a file of another user, the file stays that user's, who can go on
// saving it.
void SetupSaveTest::replacedFileKeepsOwner() {
    if (::geteuid() != 0) {
        QSKIP("needs root: only root may give a file to another user");
    }
    SetupFolder folder;
    const QString path = folder.write("setup.pwm", kOldFile);
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::chown(name.constData(), 65534, 65533), 0);
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    WindowFixture window;

    window.dialogs.answer(MessageAnswer::Yes);
    save(window, path);

    QCOMPARE(folder.read("setup.pwm"), fileOf(startUpLines()));
    struct stat info {};
    QCOMPARE(::stat(name.constData(), &info), 0);
    QCOMPARE(info.st_uid, uid_t{65534});
    QCOMPARE(info.st_gid, gid_t{65533});
    QCOMPARE(info.st_mode & 07777, mode_t{0640});
}

void SetupSaveTest::typedTextsReadBack_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // what the box holds after the typing

    // The number in front stays, so that the spin button beside the box does not rewrite it.
    QTest::newRow("comma then quote") << QStringLiteral(",\"x") << QStringLiteral("1000,x");
    QTest::newRow("quote inside") << QStringLiteral("a\"b") << QStringLiteral("1000a\"b");
    QTest::newRow("quote then comma") << QStringLiteral("\"5,") << QStringLiteral("1000\"5");
    QTest::newRow("comma") << QStringLiteral(",5") << QStringLiteral("1000,5");
}

// Whatever the operator types into the text boxes of lines 14 and 15, the box holds a text that
// the file gives back: a quote that could not be read back is refused as it is typed, and save
// then open shows the same in every control.
void SetupSaveTest::typedTextsReadBack() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SetupFolder folder;
    WindowFixture saved;
    auto* ut = saved.control<QLineEdit>("Ut");
    typeAtEnd(ut, typed);
    QCOMPARE(ut->text(), shown);
    auto* tures = saved.control<QLineEdit>("Tures");
    typeAtEnd(tures, typed);
    QCOMPARE(tures->text(), QLatin1Char('1') + shown.mid(4));
    save(saved, folder.path("idezet.pwm"));

    WindowFixture opened;
    open(opened, folder.path("idezet.pwm"));
    QCOMPARE(opened.control<QLineEdit>("Ut")->text(), ut->text());
    QCOMPARE(opened.control<QLineEdit>("Tures")->text(), tures->text());
    const auto linesOf = [](WindowFixture& window) {
        return QByteArray::fromStdString(
            quellar::setupfile::writeSetupFile(window.lap().setupFiles().currentLines()));
    };
    QCOMPARE(linesOf(opened), linesOf(saved));
    QVERIFY(opened.dialogs.messages.empty());
}

void SetupSaveTest::replacedFileKeepsPermissions() {
    SetupFolder folder;
    const QString path = folder.write("setup.pwm", kOldFile);
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    WindowFixture window;

    window.dialogs.answer(MessageAnswer::Yes);
    save(window, path);

    QCOMPARE(folder.read("setup.pwm"), fileOf(startUpLines()));
    QCOMPARE(QFile::permissions(path), permissions);
}

// What an operator types beyond ASCII into Ut and Tures is stored in code page 1250.
void SetupSaveTest::centralEuropeanTextInCodePage1250() {
    SetupFolder folder;
    WindowFixture window;
    auto* ut = window.control<QLineEdit>("Ut");
    typeAtEnd(ut, QStringLiteral("ő"));
    auto* tures = window.control<QLineEdit>("Tures");
    typeAtEnd(tures, QStringLiteral("lépés"));
    QCOMPARE(ut->text(), QString("1000ő"));
    QCOMPARE(tures->text(), QString("1lépés"));

    save(window, folder.path("ekezet.pwm"));

    QList<QByteArray> lines = startUpLines();
    lines[13] = "1000\xF5";
    lines[14] = "1l\xE9p\xE9s";
    QCOMPARE(folder.read("ekezet.pwm"), fileOf(lines));
}

void SetupSaveTest::captionUnchanged() {
    SetupFolder folder;
    WindowFixture window;
    const QString caption = window.lap().windowTitle();

    save(window, folder.path("setup.pwm"));

    QCOMPARE(window.lap().windowTitle(), caption);
}

QTEST_MAIN(SetupSaveTest)
#include "setup_save_test.moc"
