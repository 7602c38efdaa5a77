/*
 * Checks what infoPageText returns for a folder whose Info.txt is readable, unreadable, a folder,
 * a named pipe, a link, or not there at all. Most tests build the case on disk in a temporary
 * folder; two pass their own read function instead, to see what is asked of it and to make the
 * read fail.
 */
#include "window/shell/info_page_text.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/app/info_text.h"

using quellar::window::shell::infoPageText;

// Each test makes its own temporary folder, so none sees the Info.txt of another.
class InfoPageTextTest : public QObject {
    Q_OBJECT

  private slots:
    void readsTheExactFileWithTheLimit();
    void unreadableFileGetsItsNotice();
    void folderOfThatNameGetsItsNotice();
    void namedPipeOfThatNameGetsItsNotice();
    void linkToAFileIsRead();
    void linkToNothingIsMissing();
    void missingFolderIsMissing();
    void noFolderIsMissing();
};

namespace {

const QString kMissing = QString::fromUtf8("hiányzik");
const QString kFolder = QString::fromUtf8("Az Info.txt nem mutatható meg: mappa, nem fájl.\r\n");
const QString kNotAFile = QString::fromUtf8(
    "Az Info.txt nem mutatható meg: nem közönséges fájl (például cső vagy eszköz).\r\n");
const QString kUnreadable = QString::fromUtf8(
    "Az Info.txt nem mutatható meg: nem olvasható (nincs rá olvasási jog, vagy olvasási hiba "
    "történt).\r\n");

// Opened without text mode, so the bytes, line ends included, reach the disk as given. The file is
// closed when the function returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

void InfoPageTextTest::readsTheExactFileWithTheLimit() {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("Info.txt")), "x");
    QString askedPath;
    qint64 askedLimit = 0;
    // The file on disk holds "x", so the expected text can only come from this function. Its
    // "a\rb" comes back as "a\r\nb\r\n": the lone CR becomes a full line end and the last line
    // gets one too.
    const QString text = infoPageText(folder.path(), [&](const QString& path, qint64 limit) {
        askedPath = path;
        askedLimit = limit;
        return std::optional<QByteArray>("a\rb");
    });
    QCOMPARE(text, QStringLiteral("a\r\nb\r\n"));
    QCOMPARE(askedPath, folder.filePath(QStringLiteral("Info.txt")));
    // One byte over the maximum is asked for, which lets a file that is too long be told from one
    // exactly at the limit.
    QCOMPARE(askedLimit, qint64(quellar::app::kMaxInfoFileBytes) + 1);
}

void InfoPageTextTest::unreadableFileGetsItsNotice() {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("Info.txt")), "a\r\n");
    // An empty optional stands for a failed read, so the notice can be tested even as root, whom
    // permissions do not stop.
    QCOMPARE(infoPageText(folder.path(),
                          [](const QString&, qint64) { return std::optional<QByteArray>(); }),
             kUnreadable);
}

void InfoPageTextTest::folderOfThatNameGetsItsNotice() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Info.txt")));
    QCOMPARE(infoPageText(folder.path()), kFolder);
}

void InfoPageTextTest::namedPipeOfThatNameGetsItsNotice() {
    QTemporaryDir folder;
    // mkfifo takes a byte path, so the name is converted to the file system's encoding first.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("Info.txt")));
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    // Opening the pipe would wait for a writer that never comes.
    QCOMPARE(infoPageText(folder.path()), kNotAFile);
}

// As the installed program reads its notes through a link into /etc/quellar.
void InfoPageTextTest::linkToAFileIsRead() {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("notes")), "a\r\n");
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("notes")),
                        folder.filePath(QStringLiteral("Info.txt"))));
    QCOMPARE(infoPageText(folder.path()), QStringLiteral("a\r\n"));
}

// The notes deleted from /etc/quellar: the link is left pointing at nothing.
void InfoPageTextTest::linkToNothingIsMissing() {
    QTemporaryDir folder;
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")),
                        folder.filePath(QStringLiteral("Info.txt"))));
    QCOMPARE(infoPageText(folder.path()), kMissing);
}

// A folder that does not exist gives the same text as a folder without the file.
void InfoPageTextTest::missingFolderIsMissing() {
    QTemporaryDir folder;
    QCOMPARE(infoPageText(folder.filePath(QStringLiteral("nincs"))), kMissing);
}

void InfoPageTextTest::noFolderIsMissing() {
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("Info.txt")), "a\r\n");
    const QString working = QDir::currentPath();
    // The working folder now holds a readable Info.txt, so the test shows that an empty folder
    // name is not taken to mean the working folder.
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString text = infoPageText(QString());
    // Set back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the process in the temporary folder.
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(text, kMissing);
}

QTEST_MAIN(InfoPageTextTest)
#include "info_page_text_test.moc"
