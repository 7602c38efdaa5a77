/*
 * Checks how the port in use is shown to the operator and how extra ports join the LPT list. The
 * label test walks the three pages and looks at text, width and overlap, which depend on the form
 * fonts installed before the first test. The list test follows an added item from its text to the
 * data address the link takes from it.
 */
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "link_window_rig.h"
#include "window/form/fonts.h"

using quellar::testing::LinkWindowRig;

class PortDisplayTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void portInUseIsShownOnEveryPageThatDrivesTheBoard_data();
    void portInUseIsShownOnEveryPageThatDrivesTheBoard();
    void kernelPortsAreFurtherLptItems();
};

// The labels are measured in the fonts the program asks for, as the operator sees them.
void PortDisplayTest::initTestCase() {
    quellar::window::form::installFormFonts();
}

void PortDisplayTest::portInUseIsShownOnEveryPageThatDrivesTheBoard_data() {
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QString>("text");

    QTest::newRow("simulated") << true << QString::fromUtf8("Port: Szimulált port");
    QTest::newRow("ppdev") << false << QStringLiteral("Port: /dev/parport0 (0x378)");
}

void PortDisplayTest::portInUseIsShownOnEveryPageThatDrivesTheBoard() {
    QFETCH(bool, simulated);
    QFETCH(QString, text);
    // Width and overlap hold only for the intended fonts; with substitutes the label could measure
    // differently, so the test is skipped rather than failed.
    if (!quellar::window::form::formFontsInstalled()) {
        QSKIP("the Liberation fonts are not installed (Debian package fonts-liberation)");
    }
    LinkWindowRig rig(LinkWindowRig::Options{.portIsSimulated = simulated});

    for (int page = 0; page < 3; ++page) {
        auto* label = rig.control<QLabel>(QStringLiteral("PortName%1").arg(page));
        QCOMPARE(label->text(), text);
        // The whole text must fit: a label narrower than its size hint would cut the port name.
        QVERIFY(label->sizeHint().width() <= label->width());
        QWidget* canvas = label->parentWidget();
        QCOMPARE(canvas->objectName(), QStringLiteral("page%1Canvas").arg(page));
        // Clear of every other control the operator sees on the page.
        for (auto* other : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo() asks whether the control would show if the canvas did, so pages behind
            // the current tab are checked too. Only direct children are compared, since geometry()
            // is relative to the parent and the rectangles of siblings share one origin.
            if (other != label && other->isVisibleTo(canvas)) {
                QVERIFY2(!other->geometry().intersects(label->geometry()),
                         qPrintable(other->objectName()));
            }
        }
    }
}

void PortDisplayTest::kernelPortsAreFurtherLptItems() {
    LinkWindowRig rig(LinkWindowRig::Options{
        .extraLptItems = {QStringLiteral("&HD010"), QStringLiteral("&HE000")}});

    QStringList items;
    for (int row = 0; row < rig.lpt()->count(); ++row) {
        items << rig.lpt()->item(row)->text();
    }
    QCOMPARE(items, (QStringList{"&H378", "&H278", "&H3BC", "&HD010", "&HE000"}));

    // Row 3 is the first added item, after the three fixed ones; its text "&HD010" must come back
    // as the address 0xD010.
    rig.lpt()->setCurrentRow(3);
    QCOMPARE(rig.board().dataAddress(), std::optional<std::uint32_t>{0xD010});
}

QTEST_MAIN(PortDisplayTest)
#include "port_display_test.moc"
