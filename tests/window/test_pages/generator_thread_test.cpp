#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "core/board/messages.h"
#include "core/trace/vcd.h"
#include "diagnostics_rig.h"
#include "window/board_link/vcd_recording.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::testing::DiagnosticsRig;
using quellar::testing::kControl;
using quellar::testing::kData;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A simulated port whose writes take as long as a slow real one's, so that a transfer spans
// several generator ticks.
class SlowPort final : public quellar::port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_inner.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        m_inner.write(address, value);
    }

  private:
    quellar::port::SimulatedPort m_inner;
};

constexpr int kTransfers = 5;

}  // namespace

// The generator's own timing thread against the window's port access: the ticks run for real,
// at 1 ms, while transfers go out and the generator is stopped.
class GeneratorThreadTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void ticksNeverCutIntoATransfer();
    void noTickWritesAfterTheStop();
    void streamedVcdHoldsEveryWrite();

  private:
    const quellar::window::test_pages::TestPage& page() const { return m_rig->pages.testPage(); }
    std::size_t traceSize() {
        const auto held = quellar::testing::holdPort(m_rig->board);
        return m_rig->port.trace().size();
    }
    // The writes from `begin` on, taken with the port held.
    std::vector<quellar::port::PortWrite> writesFrom(std::size_t begin) {
        const auto held = quellar::testing::holdPort(m_rig->board);
        const auto& trace = m_rig->port.trace();
        return {trace.begin() + static_cast<std::ptrdiff_t>(begin), trace.end()};
    }
    void runTransfers();

    std::unique_ptr<DiagnosticsRig> m_rig;
};

void GeneratorThreadTest::init() {
    m_rig = std::make_unique<DiagnosticsRig>(DiagnosticsRig::Ticks::TimingThread,
                                             std::make_unique<SlowPort>());
    m_rig->showPage(0);
    page().Seb->setText(QStringLiteral("1000"));
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QVERIFY(m_rig->pages.generator().timer().isActive());
    // The ticks are running: each refreshes the spindle line.
    QTRY_VERIFY(m_rig->writesTo(kControl).size() >= 3);
}

void GeneratorThreadTest::cleanup() {
    m_rig.reset();
}

// Coil commands while the ticks run. The port is held while one is posted, so a tick under way
// has ended and the ones after it find the transfer asked for: the writes from the trace's size
// at transferStarted up to the first control write must be the whole transfer, as a tick starts
// with the control register and one cutting in would leave bits of the transfer behind that
// write. transferFinished comes once the end is taken in, after the transfer's last write.
void GeneratorThreadTest::runTransfers() {
    for (int transfer = 0; transfer < kTransfers; ++transfer) {
        std::size_t begin = 0;
        std::optional<std::size_t> end;
        {
            // The connections end with this scope, however the checks in it end.
            const QObject bracket;
            connect(&m_rig->board, &quellar::window::board_link::BoardLink::transferStarted,
                    &bracket, [&] { begin = m_rig->port.trace().size(); });
            connect(&m_rig->board, &quellar::window::board_link::BoardLink::transferFinished,
                    &bracket, [&] { end = traceSize(); });
            {
                const auto held = quellar::testing::holdPort(m_rig->board);
                QVERIFY(m_rig->board.sendCoil(quellar::board::kAxes[transfer % 3],
                                              quellar::board::Coil::L1));
            }
            QVERIFY(quellar::testing::settle(m_rig->board));
        }
        QVERIFY(end);
        QVERIFY(*end >= begin);

        const auto writes = writesFrom(begin);
        const std::span<const quellar::port::PortWrite> during(writes.data(), *end - begin);
        const auto firstTick =
            std::ranges::find(during, kControl, &quellar::port::PortWrite::address);
        const std::span<const quellar::port::PortWrite> own(during.begin(), firstTick);
        QCOMPARE(quellar::testing::linkBytes(own, kData, m_rig->board.pins()),
                 (Bytes{quellar::board::axisCode(static_cast<quellar::board::Axis>(transfer % 3)),
                        0, 1}));
        // Ticks come in between the transfers.
        const std::size_t after = traceSize();
        QTRY_VERIFY(traceSize() > after);
    }
}

void GeneratorThreadTest::ticksNeverCutIntoATransfer() {
    runTransfers();
}

void GeneratorThreadTest::noTickWritesAfterTheStop() {
    QTest::mousePress(page().Mozg[0], Qt::LeftButton);
    QTest::mouseClick(page().Impulzus, Qt::LeftButton);
    QVERIFY(!m_rig->pages.generator().timer().isActive());
    const std::size_t stopped = traceSize();

    QTest::qWait(20);
    QCOMPARE(traceSize(), stopped);
    // The off commands, and nothing of the generator after them.
    QVERIFY(m_rig->board.sendAllOff());
    QVERIFY(quellar::testing::settle(m_rig->board));
    QTest::qWait(20);
    const auto after = writesFrom(stopped);
    QVERIFY(std::ranges::all_of(after, [](const auto& write) { return write.address == kData; }));
    const auto off = quellar::board::shutdownCommands();
    QCOMPARE(quellar::testing::linkBytes(after, kData, m_rig->board.pins()),
             Bytes(off.begin(), off.end()));
}

void GeneratorThreadTest::streamedVcdHoldsEveryWrite() {
    // Recorded from the first tick on, as the window's --vcd does from its start.
    m_rig->pages.generator().timer().stop();
    m_rig->port.clearTrace();
    QTemporaryFile streamed;
    QVERIFY(streamed.open());
    const quellar::trace::VcdLayout layout{kData, kControl, m_rig->board.revision()};
    quellar::window::board_link::VcdRecording recording(m_rig->port, m_rig->board.session(),
                                                        streamed.handle(), [&] { return layout; });
    m_rig->pages.generator().timer().start();
    QTest::mousePress(page().Mozg[2], Qt::LeftButton);
    runTransfers();
    m_rig->pages.generator().timer().stop();
    QVERIFY(recording.finish());

    std::ostringstream whole;
    quellar::trace::writeVcd(whole, m_rig->port.trace(), layout);
    QVERIFY(streamed.seek(0));
    QCOMPARE(streamed.readAll().toStdString(), whole.str());
}

QTEST_MAIN(GeneratorThreadTest)
#include "generator_thread_test.moc"
