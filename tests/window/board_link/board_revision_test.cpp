/*
 * Drives the board revision through the two menu actions and through start-up, then checks what
 * follows from it: the pin map of the link, the bit captions, the label, the check marks and the
 * stored setting. Each test builds its own rig, so no state passes between them. Port writes go
 * out apart from the calls that cause them, so the tests settle the board before they clear or
 * read the trace. The settings fake is read in two ways: `values` holds the result under
 * "Setup/PCB", while `writes` lists the bare key "PCB" once per write.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "core/board/pin_map.h"
#include "link_window_rig.h"
#include "window/form/menu_bar.h"

using quellar::board::BoardRevision;
using quellar::board::PinMap;
using quellar::testing::kData;
using quellar::testing::LinkWindowRig;
using quellar::testing::settle;

class BoardRevisionTest : public QObject {
    Q_OBJECT

  private slots:
    void menuChoiceAppliesAndStores_data();
    void menuChoiceAppliesAndStores();
    void choosingTheActiveRevisionStoresItAgain();
    void linkUsesTheChosenBits();
    void startUpAppliesTheStoredRevision_data();
    void startUpAppliesTheStoredRevision();

  private:
    static QStringList captions(const LinkWindowRig& rig);
};

QStringList BoardRevisionTest::captions(const LinkWindowRig& rig) {
    QStringList texts;
    for (int i = 0; i < 9; ++i) {
        texts << rig.control<QCheckBox>(QStringLiteral("Bitcim_%1").arg(i))->text();
    }
    return texts;
}

// The pin maps and captions are the core's, tested there; here each menu item makes its
// revision the link's and the page's, stores it and shows it.
void BoardRevisionTest::menuChoiceAppliesAndStores_data() {
    QTest::addColumn<bool>("choose32");
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("PCB V3.2") << true << BoardRevision::V32 << "32"
                              << "PCB V3.2";
    QTest::newRow("PCB V4.x") << false << BoardRevision::V40 << "40"
                              << "PCB V4.x";
}

void BoardRevisionTest::menuChoiceAppliesAndStores() {
    QFETCH(bool, choose32);
    QFETCH(BoardRevision, revision);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    LinkWindowRig rig;
    const auto& menus = rig.lap->menus();
    // Start from the other revision, so every step shows.
    (choose32 ? menus.Mpcb40 : menus.Mpcb32)->trigger();
    // Settled before the clear: a write still on its way from the first switch would otherwise
    // land in the trace that must be empty at the end.
    QVERIFY(settle(rig.board()));
    rig.port.clearTrace();

    (choose32 ? menus.Mpcb32 : menus.Mpcb40)->trigger();

    QCOMPARE(menus.Mpcb32->isChecked(), choose32);
    QCOMPARE(menus.Mpcb40->isChecked(), !choose32);
    QCOMPARE(rig.board().revision(), revision);
    const PinMap& active = rig.board().pins();
    // The expected map comes from the core for the same revision, so this compares the link with
    // the core and does not pin down bit numbers. A pin added to PinMap needs its own line here,
    // as the fields are compared one by one.
    const PinMap pins = quellar::board::pinMap(revision);
    QCOMPARE(active.XStep, pins.XStep);
    QCOMPARE(active.XDir, pins.XDir);
    QCOMPARE(active.YStep, pins.YStep);
    QCOMPARE(active.YDir, pins.YDir);
    QCOMPARE(active.ZStep, pins.ZStep);
    QCOMPARE(active.ZDir, pins.ZDir);
    QCOMPARE(active.Spindle, pins.Spindle);
    QCOMPARE(active.LinkData, pins.LinkData);
    QCOMPARE(active.LinkClock, pins.LinkClock);
    QStringList captions;
    for (int i = 0; i < 9; ++i) {
        captions << QString::fromStdString(quellar::board::bitCaption(revision, i));
    }
    // The local list hides the member function of the same name, hence the class name in the call.
    QCOMPARE(BoardRevisionTest::captions(rig), captions);
    QCOMPARE(rig.settings.values.value(QStringLiteral("Setup/PCB")), stored);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("PCBV"))->text(), shown);
    // A change of revision sends nothing to the board.
    QVERIFY(settle(rig.board()));
    QVERIFY(rig.port.trace().empty());
}

void BoardRevisionTest::choosingTheActiveRevisionStoresItAgain() {
    LinkWindowRig rig;
    rig.lap->menus().Mpcb40->trigger();
    // This trigger finds its revision already active. It must still write the setting, which makes
    // two writes in all, and must leave the item checked rather than toggle it off.
    rig.lap->menus().Mpcb40->trigger();

    QCOMPARE(rig.settings.writes.count(QStringLiteral("PCB")), 2);
    QVERIFY(rig.lap->menus().Mpcb40->isChecked());
    QVERIFY(!rig.lap->menus().Mpcb32->isChecked());
}

void BoardRevisionTest::linkUsesTheChosenBits() {
    LinkWindowRig rig;
    rig.lap->menus().Mpcb32->trigger();
    QVERIFY(settle(rig.board()));
    rig.port.clearTrace();

    // Only bit 0 of 0x01 is set, so a one in the very first writes also shows that the lowest bit
    // goes out first.
    const std::array<std::uint8_t, 1> one{0x01};
    QVERIFY(rig.board().send(one));
    QVERIFY(settle(rig.board()));

    // PCB V3.2: the first bit (1) on LinkData = bit 5, clocked on LinkClock = bit 2.
    const auto& trace = rig.port.trace();
    QCOMPARE(trace.at(0).address, kData);
    // One bit takes three writes: data alone (1 << 5 = 0x20), data with the clock raised (0x20 | 1
    // << 2 = 0x24), then the clock dropped again with the data still held (0x20).
    QCOMPARE(trace.at(0).value, std::uint8_t{0x20});
    QCOMPARE(trace.at(1).value, std::uint8_t{0x24});
    QCOMPARE(trace.at(2).value, std::uint8_t{0x20});
}

void BoardRevisionTest::startUpAppliesTheStoredRevision_data() {
    // Optional, because a missing key and an empty value lead to different revisions: the first
    // gives V4.x, the second V3.2.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<BoardRevision>("revision");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("bit7");

    const QString v40Bit7 = QStringLiteral(" 7. Bit  ZDir");
    const QString v32Bit7 = QStringLiteral(" 7. Bit  XStep");
    QTest::newRow("nothing stored")
        << std::optional<QString>{} << BoardRevision::V40 << "PCB V4.x" << v40Bit7;
    QTest::newRow("40") << std::optional<QString>{"40"} << BoardRevision::V40 << "PCB V4.x"
                        << v40Bit7;
    QTest::newRow("32") << std::optional<QString>{"32"} << BoardRevision::V32 << "PCB V3.2"
                        << v32Bit7;
    QTest::newRow("empty") << std::optional<QString>{""} << BoardRevision::V32 << "PCB V3.2"
                           << v32Bit7;
    // A value other than "40" does not fall back to the default for a missing key: "41" selects
    // V3.2, as the empty string does.
    QTest::newRow("other") << std::optional<QString>{"41"} << BoardRevision::V32 << "PCB V3.2"
                           << v32Bit7;
}

void BoardRevisionTest::startUpAppliesTheStoredRevision() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(BoardRevision, revision);
    QFETCH(QString, shown);
    QFETCH(QString, bit7);
    // Loading is held back so that the stored value is in place before load() reads it.
    LinkWindowRig rig(LinkWindowRig::Options{.load = false});
    if (stored) {
        rig.settings.values.insert(QStringLiteral("Setup/PCB"), *stored);
    }

    rig.lap->load();

    QCOMPARE(rig.board().revision(), revision);
    QCOMPARE(rig.lap->menus().Mpcb40->isChecked(), revision == BoardRevision::V40);
    QCOMPARE(rig.lap->menus().Mpcb32->isChecked(), revision == BoardRevision::V32);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("PCBV"))->text(), shown);
    QCOMPARE(rig.control<QCheckBox>(QStringLiteral("Bitcim_7"))->text(), bit7);
    // Start-up applies the revision without writing it back, not even when nothing was stored. The
    // value above went straight into `values`, so it leaves no entry in `writes`.
    QVERIFY(!rig.settings.writes.contains(QStringLiteral("PCB")));
}

QTEST_MAIN(BoardRevisionTest)
#include "board_revision_test.moc"
