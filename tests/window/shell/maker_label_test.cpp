/*
 * Starts a whole window through LifecycleRig with a quellar.conf in the temporary executable
 * folder, then reads Label13, its tool tip and the lines sent to the standard error. The file has
 * to be written before rig.start(), since the tests look at what start-up made of it. label()
 * covers file contents by table; the other tests cover markup, the shipped sample and the spelling
 * of the file name.
 */
#include <QColor>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include "lifecycle_rig.h"

using quellar::testing::LifecycleRig;

// The maker's web address below the tab control, as a board's distributor sets it in
// quellar.conf beside the executable, seen on the started window.
class MakerLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void label_data();
    void label();
    void addressIsPlainTextInTheFormsColour();
    void shippedFileShowsNothing();
    void fileNameMustMatchInLetterCase();
};

namespace {

// Call it only after rig.start(): the lookup goes through the window, which does not exist before.
QLabel* label13(const LifecycleRig& rig) {
    return rig.control<QLabel>(QStringLiteral("Label13"));
}

}  // namespace

void MakerLabelTest::label_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("error");  // a part of the one line on the standard error

    QTest::newRow("name and address")
        << QByteArray("[Maker]\nName=Példa Kft.\nAddress=www.pelda.hu\n")
        << QStringLiteral("www.pelda.hu") << QString::fromUtf8("Példa Kft.") << QString();
    // Lines ending in CR LF must give the address without a trailing carriage return.
    QTest::newRow("address alone") << QByteArray("[Maker]\r\nAddress=www.pelda.hu\r\n")
                                   << QStringLiteral("www.pelda.hu") << QString() << QString();
    // A name without an address shows nothing, not even as a tool tip, and is no error.
    QTest::newRow("name alone") << QByteArray("[Maker]\nName=Példa Kft.\n") << QString()
                                << QString() << QString();
    // Empty bytes make label() write no file at all; a missing file is no error either.
    QTest::newRow("no file") << QByteArray() << QString() << QString() << QString();
    // The first two lines take 29 bytes, so the file has 65536 + 29 = 65565. The valid address
    // stands at the front, so reading only the first 64 KiB would show it and fail the row.
    QTest::newRow("over 64 KiB") << (QByteArray("[Maker]\nAddress=www.pelda.hu\n") +
                                     QByteArray(64 * 1024, '#'))
                                 << QString() << QString()
                                 << QString::fromUtf8("nagyobb 64 KiB-nál");
    // The byte E9 opens a three-byte sequence in UTF-8, but the letter l cannot continue it. The
    // intact address line does not count: the whole file is refused.
    QTest::newRow("not UTF-8") << QByteArray("[Maker]\nName=P\xE9lda\nAddress=www.pelda.hu\n")
                               << QString() << QString() << QStringLiteral("nem UTF-8 szöveg");
}

void MakerLabelTest::label() {
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, error);
    LifecycleRig rig;
    if (!file.isEmpty()) {
        rig.writeExecutableFile(QStringLiteral("quellar.conf"), file);
    }
    rig.start();
    QCOMPARE(label13(rig)->text(), text);
    QCOMPARE(label13(rig)->toolTip(), tip);
    if (error.isEmpty()) {
        QCOMPARE(rig.errorLines, QStringList());
    } else {
        // The count is checked before first() is used. The line must begin with the full path of
        // the file, a colon and a space.
        QCOMPARE(rig.errorLines.size(), 1);
        QVERIFY2(rig.errorLines.first().startsWith(rig.executableFile("quellar.conf") + ": "),
                 qPrintable(rig.errorLines.first()));
        QVERIFY2(rig.errorLines.first().contains(error), qPrintable(rig.errorLines.first()));
    }
}

// An address that looks like markup shows as it is written, whole, and is no link; it is drawn
// in the window's own text colour, not the red of a link.
void MakerLabelTest::addressIsPlainTextInTheFormsColour() {
    LifecycleRig rig;
    rig.writeExecutableFile(QStringLiteral("quellar.conf"),
                            "[Maker]\nAddress=<b>www.pelda.hu</b>&amp;\n");
    rig.start();
    QLabel* label = label13(rig);
    const QString address = QStringLiteral("<b>www.pelda.hu</b>&amp;");
    QCOMPARE(label->text(), address);
    // QLabel::text() gives back the string as set under every format, so only the format shows
    // that the tags are not interpreted.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->openExternalLinks());
    QVERIFY(!(label->textInteractionFlags() & Qt::LinksAccessibleByMouse));
    QVERIFY(label->isVisible());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(address));
    const QColor colour = label->palette().color(QPalette::WindowText);
    QCOMPARE(colour, label->parentWidget()->palette().color(QPalette::WindowText));
    QVERIFY(colour != QColor(255, 0, 0));
}

// A default install: the sample file gives no address, so the place stays empty.
void MakerLabelTest::shippedFileShowsNothing() {
    // The macro has to expand to a string literal, because QStringLiteral and the failure message
    // take it at compile time.
    QFile shipped(QStringLiteral(QUELLAR_SHIPPED_MAKER_FILE));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), QUELLAR_SHIPPED_MAKER_FILE);
    LifecycleRig rig;
    rig.writeExecutableFile(QStringLiteral("quellar.conf"), shipped.readAll());
    rig.start();
    QCOMPARE(label13(rig)->text(), QString());
    QCOMPARE(label13(rig)->toolTip(), QString());
    QCOMPARE(rig.errorLines, QStringList());
}

void MakerLabelTest::fileNameMustMatchInLetterCase() {
    LifecycleRig rig;
    // Only the capital Q differs from the expected name, so the test needs a file system that
    // tells letter case apart.
    rig.writeExecutableFile(QStringLiteral("Quellar.conf"), "[Maker]\nAddress=www.pelda.hu\n");
    rig.start();
    QCOMPARE(label13(rig)->text(), QString());
}

QTEST_MAIN(MakerLabelTest)
#include "maker_label_test.moc"
