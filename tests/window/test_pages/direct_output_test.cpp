/*
 * Works the direct bit controls of the test page as an operator would and checks which bytes reach
 * the data and control registers. A test ticks boxes through tick(), clicks Kuld or Torles, then
 * reads the port's trace or the rig's list of writes to one address. Tests that read the raw trace
 * call settle first, so that a send still under way has ended before its writes are counted.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "diagnostics_rig.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::testing::DiagnosticsRig;
using quellar::testing::kControl;
using quellar::testing::kData;
using quellar::testing::settle;
using Bytes = std::vector<std::uint8_t>;

class DirectOutputTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void kuldSendsTheTickedBits_data();
    void kuldSendsTheTickedBits();
    void addressesFollowTheLptSelection_data();
    void addressesFollowTheLptSelection();
    void torlesClearsBothRegistersAndKeepsTheTicks();
    void kuldStopsARunningGenerator();
    void torlesStopsARunningGenerator();
    void noPortAddressWritesNothing();

  private:
    // Goes through m_rig, so it may be called only between init and cleanup.
    const quellar::window::test_pages::TestPage& page() const { return m_rig->pages.testPage(); }
    void tick(std::initializer_list<int> bits);

    std::unique_ptr<DiagnosticsRig> m_rig;
};

// QtTest calls this before each test function and again before each data row, so ticks, selection
// and trace never carry over.
void DirectOutputTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>();
    m_rig->showPage(0);
}

void DirectOutputTest::cleanup() {
    m_rig.reset();
}

// Box indices 0 to 7 are the data bits and 8 is the relay. A click toggles its box, so a bit
// listed twice would end as it began.
void DirectOutputTest::tick(std::initializer_list<int> bits) {
    for (const int bit : bits) {
        quellar::testing::clickIndicator(page().Bitcim[static_cast<std::size_t>(bit)]);
    }
}

// Box n adds 1 << n to the data byte, so boxes 0 and 7 give 0x01 + 0x80 = 0x81. Box 8 goes into
// the control byte instead, as 0x02.
void DirectOutputTest::kuldSendsTheTickedBits_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("control");

    QTest::newRow("nothing ticked") << QList<int>{} << 0x00 << 0x00;
    QTest::newRow("bits 0 and 7") << QList<int>{0, 7} << 0x81 << 0x00;
    QTest::newRow("relay") << QList<int>{8} << 0x00 << 0x02;
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << 0xFF << 0x02;
}

void DirectOutputTest::kuldSendsTheTickedBits() {
    QFETCH(QList<int>, ticked);
    QFETCH(int, data);
    QFETCH(int, control);

    // An initializer_list cannot be made from a QList, so the bits go over one at a time.
    for (const int bit : ticked) {
        tick({bit});
    }
    QTest::mouseClick(page().Kuld, Qt::LeftButton);
    QVERIFY(settle(m_rig->board));

    // Whole bytes, data first: nothing is read back, the other control bits go to 0.
    const auto& trace = m_rig->port.trace();
    QCOMPARE(trace.size(), std::size_t{2});
    QCOMPARE(trace[0].address, kData);
    // Widened to int because QCOMPARE needs the same type on both sides.
    QCOMPARE(int{trace[0].value}, data);
    QCOMPARE(trace[1].address, kControl);
    QCOMPARE(int{trace[1].value}, control);
}

// The control register lies two above the data register: 0x378 + 2 = 0x37A.
void DirectOutputTest::addressesFollowTheLptSelection_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cim1");
    QTest::addColumn<QString>("cim2");

    QTest::newRow("&H378") << 0 << "H378"
                           << "H37A";
    QTest::newRow("&H278") << 1 << "H278"
                           << "H27A";
    QTest::newRow("&H3BC") << 2 << "H3BC"
                           << "H3BE";
}

void DirectOutputTest::addressesFollowTheLptSelection() {
    QFETCH(int, row);
    QFETCH(QString, cim1);
    QFETCH(QString, cim2);
    // The label still has its design caption here, so the address checked below must come from the
    // steps in between.
    QCOMPARE(page().Cim1->text(), QString::fromUtf8("Cím"));

    page().LPT->setCurrentRow(row);
    tick({1});
    QTest::mouseClick(page().Kuld, Qt::LeftButton);
    QVERIFY(settle(m_rig->board));

    QCOMPARE(page().Cim1->text(), cim1);
    QCOMPARE(page().Cim2->text(), cim2);
    const auto& trace = m_rig->port.trace();
    QCOMPARE(trace.size(), std::size_t{2});
    // mid(1) drops the leading H: "H37A" becomes "37A", read as hexadecimal.
    QCOMPARE(trace[0].address, cim1.mid(1).toUInt(nullptr, 16));
    QCOMPARE(trace[1].address, cim2.mid(1).toUInt(nullptr, 16));
}

void DirectOutputTest::torlesClearsBothRegistersAndKeepsTheTicks() {
    tick({0, 7, 8});
    QTest::mouseClick(page().Torles, Qt::LeftButton);
    QCOMPARE(m_rig->writesTo(kData), Bytes{0x00});
    QCOMPARE(m_rig->writesTo(kControl), Bytes{0x00});
    QVERIFY(page().Bitcim[0]->isChecked());
    QVERIFY(page().Bitcim[8]->isChecked());
    QCOMPARE(page().Cim2->text(), QStringLiteral("H37A"));

    // Without this the zeros written by Torles would still stand in front of the bytes of the
    // second send.
    m_rig->port.clearTrace();
    QTest::mouseClick(page().Kuld, Qt::LeftButton);
    QCOMPARE(m_rig->writesTo(kData), Bytes{0x81});
    QCOMPARE(m_rig->writesTo(kControl), Bytes{0x02});
}

// The running generator locks the bit boxes, so bit 3 has to be ticked before it starts. Kuld must
// end the generator, release its buttons and the boxes, and still send 1 << 3 = 0x08. The whole
// list of data writes is compared, so an extra one would fail too.
void DirectOutputTest::kuldStopsARunningGenerator() {
    tick({3});
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QTest::mouseClick(page().SpindleGomb, Qt::LeftButton);
    QVERIFY(!page().Bitcim[0]->isEnabled());

    QTest::mouseClick(page().Kuld, Qt::LeftButton);

    QVERIFY(!m_rig->pages.generator().timer().isActive());
    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(!page().SpindleGomb->isChecked());
    QVERIFY(page().Bitcim[0]->isEnabled());
    QCOMPARE(m_rig->writesTo(kData), Bytes{0x08});
}

void DirectOutputTest::torlesStopsARunningGenerator() {
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);

    QTest::mouseClick(page().Torles, Qt::LeftButton);

    QVERIFY(!m_rig->pages.generator().timer().isActive());
    QVERIFY(!page().Impulzus->isChecked());
    QVERIFY(page().Bitcim[8]->isEnabled());
    QCOMPARE(m_rig->writesTo(kData), Bytes{0x00});
}

void DirectOutputTest::noPortAddressWritesNothing() {
    page().LPT->clearSelection();
    tick({0});

    QTest::mouseClick(page().Kuld, Qt::LeftButton);
    QTest::mouseClick(page().Torles, Qt::LeftButton);
    // Waits although no send is expected, so that a late write would still be seen.
    QVERIFY(settle(m_rig->board));

    QVERIFY(m_rig->port.trace().empty());
    QCOMPARE(page().Cim1->text(), QString::fromUtf8("Cím"));
    QVERIFY(!m_rig->dialogs.messages.empty());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(DirectOutputTest)
#include "direct_output_test.moc"
