/*
 * Checks which port openStartupPort chooses from the stored settings and the command line, and
 * what it tells the operator when that choice fails. init() gives every test and data row a fresh
 * folder and empty settings. A test then adds its kernel ports and settings and opens last, since
 * the one returned value is all that the checks read.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/port/system_calls.h"
#include "memory_settings_store.h"
#include "window/port_tools/port_startup.h"

using quellar::testing::MemorySettingsStore;
using quellar::window::port_tools::openStartupPort;

// Start-up against a system laid out in a temporary folder: /proc/sys/dev/parport lists the
// kernel's ports, and /dev holds no device nodes, so every ppdev port fails to open.
class PortStartupTest : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void portIsOpenedForTheStoredLptItem_data();
    void portIsOpenedForTheStoredLptItem();
    void commandLineWinsOverTheSetting();
    void meaninglessSettingFallsBackToAuto();
    void failedChoiceRunsOnTheSimulatedPort();

  private:
    void addKernelPort(int number, std::uint32_t base);

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<quellar::port::RealSystemCalls> m_calls;
    MemorySettingsStore m_settings;
};

void PortStartupTest::init() {
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_calls = std::make_unique<quellar::port::RealSystemCalls>(m_root->path().toStdString());
    // One test object serves every test and data row, so settings stored by one would otherwise
    // carry over into the next.
    m_settings = MemorySettingsStore();
}

void PortStartupTest::addKernelPort(int number, std::uint32_t base) {
    const QString folder =
        m_root->filePath(QStringLiteral("proc/sys/dev/parport/parport%1").arg(number));
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/base-addr"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The base is written in decimal, so 0x378 becomes "888", then a tab and "0". The file closes
    // on leaving this function, which puts the text on disk before a test opens the port.
    file.write(QByteArray::number(base) + "\t0\n");
}

void PortStartupTest::portIsOpenedForTheStoredLptItem_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<std::uint32_t>("base");

    QTest::newRow("first") << " 0" << std::uint32_t{0x378};
    QTest::newRow("second") << " 1" << std::uint32_t{0x278};
    QTest::newRow("third") << " 2" << std::uint32_t{0x3BC};
    // 0xD010 is none of the three bases above, so the kernel's port gets an item of its own after
    // them, at index 3. A choice that matches no item, -1 or 7, ends at 0x378 like the first.
    QTest::newRow("kernel port") << " 3" << std::uint32_t{0xD010};
    QTest::newRow("no selection") << "-1" << std::uint32_t{0x378};
    QTest::newRow("beyond the list") << " 7" << std::uint32_t{0x378};
    // A null QString, not an empty one: the test asks isNull() and leaves the key out.
    QTest::newRow("nothing stored") << QString() << std::uint32_t{0x378};
}

void PortStartupTest::portIsOpenedForTheStoredLptItem() {
    QFETCH(QString, stored);
    QFETCH(std::uint32_t, base);
    addKernelPort(0, 0xD010);
    if (!stored.isNull()) {
        m_settings.values.insert(QStringLiteral("Setup/LPT"), stored);
    }
    // The simulated port opens without a device node, so the notices stay empty while lptBase
    // still follows the stored item.
    m_settings.values.insert(QStringLiteral("Setup/Port"), QStringLiteral("sim"));

    const auto startup = openStartupPort(*m_calls, m_settings, std::nullopt);

    QCOMPARE(startup.extraLptItems, QStringList{QStringLiteral("&HD010")});
    QCOMPARE(startup.lptBase, base);
    QVERIFY(startup.port != nullptr);
    QVERIFY(startup.simulated);
    QCOMPARE(startup.name, QString::fromUtf8("Szimulált port"));
    QVERIFY(startup.notices.isEmpty());
}

void PortStartupTest::commandLineWinsOverTheSetting() {
    // ppdev would fail here and leave a notice, so the empty list below shows that the setting was
    // not tried.
    m_settings.values.insert(QStringLiteral("Setup/Port"), QStringLiteral("ppdev"));

    const auto startup = openStartupPort(*m_calls, m_settings, QStringLiteral("sim"));

    QVERIFY(startup.simulated);
    QVERIFY(startup.notices.isEmpty());
}

void PortStartupTest::meaninglessSettingFallsBackToAuto() {
    m_settings.values.insert(QStringLiteral("Setup/Port"), QStringLiteral("lpt1"));

    const auto startup = openStartupPort(*m_calls, m_settings, std::nullopt);

    // Auto without a kernel port at the address: the simulated port, and the operator told why
    // the setting was passed over.
    QVERIFY(startup.simulated);
    QCOMPARE(startup.notices.size(), 1);
    QVERIFY(startup.notices[0].contains(QStringLiteral("lpt1")));
    QVERIFY(startup.notices[0].contains(QString::fromUtf8("„auto”")));
}

void PortStartupTest::failedChoiceRunsOnTheSimulatedPort() {
    // With no item stored the address is 0x378, so this port matches it and the attempt gets as
    // far as /dev/parport0, which the first notice names.
    addKernelPort(0, 0x378);

    const auto startup = openStartupPort(*m_calls, m_settings, QStringLiteral("ppdev"));

    QVERIFY(startup.port != nullptr);
    QVERIFY(startup.simulated);
    QCOMPARE(startup.name, QString::fromUtf8("Szimulált port"));
    // Why ppdev failed, then where the program runs instead.
    QCOMPARE(startup.notices.size(), 2);
    QVERIFY(startup.notices[0].contains(QStringLiteral("/dev/parport0")));
    QCOMPARE(startup.notices[1], QString::fromUtf8("A program szimulált porton fut."));
}

QTEST_MAIN(PortStartupTest)
#include "port_startup_test.moc"
