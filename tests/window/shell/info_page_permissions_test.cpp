#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "window/shell/info_page_text.h"

using quellar::window::shell::infoPageText;

// A file that its permissions keep from the program. Root reads it all the same, so there the
// test cannot run; it has a CTest entry of its own that then shows as skipped.
class InfoPagePermissionsTest : public QObject {
    Q_OBJECT

  private slots:
    void unreadableOnDiskGetsItsNotice();
};

void InfoPagePermissionsTest::unreadableOnDiskGetsItsNotice() {
    if (::geteuid() == 0) {
        QSKIP("root reads a file whatever its permissions say");
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Info.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("a\r\n"), qint64(3));
    file.close();
    QVERIFY(QFile::setPermissions(path, {}));
    QCOMPARE(infoPageText(folder.path()),
             QString::fromUtf8("Az Info.txt nem mutatható meg: nem olvasható (nincs rá olvasási "
                               "jog, vagy olvasási hiba történt).\r\n"));
}

QTEST_MAIN(InfoPagePermissionsTest)
#include "info_page_permissions_test.moc"
