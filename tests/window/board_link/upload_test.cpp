#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>

#include "core/board/messages.h"
#include "core/port/port_waiters.h"
#include "core/port/simulated_port.h"
#include "core/port/stall_watch.h"
#include "link_window_rig.h"
#include "pausing_port.h"
#include "scripted_port.h"
#include "stepped_clock.h"
#include "window/widgets/spin_button.h"

using quellar::testing::LinkWindowRig;
using quellar::testing::PausingPort;
using quellar::testing::ScriptedPort;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::widgets::SpinButton;
using Bytes = std::vector<std::uint8_t>;

namespace {

const QString kQuestion = QString::fromUtf8(
    "Setup adatatok feltöltése a vezérlőbe!\r\n"
    "Indítsa a CNC-t PC-Setup módba és várja meg a Vezérlő jelzését!\r\n"
    "Kész a vezérlő az adatok fogadására?");
const QString kDone = QString::fromUtf8(
    "A feltöltés kész!\r\n"
    "Ha nem indult újra a Vezérlő, ismételje meg újra az adatok feltöltését.");
const QString kSimulatedLine =
    QString::fromUtf8("\r\nAz adatok a szimulált portra mentek, nem egy vezérlőre.");

QPoint upperArrow(const SpinButton* spin) {
    return {spin->width() / 2, spin->height() / 4};
}

}  // namespace

class UploadTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void streamFollowsTheControls_data();
    void streamFollowsTheControls();
    void barMovesAfterTheListedBytes();
    void barRepaintsDuringTheTransfer();
    void questionAndClosingMessage_data();
    void questionAndClosingMessage();
    void noSendsNothing();
    void noSelectedLptItemRefusesTheUpload();
    void failedPortGetsNoClosingMessage();
    void uploadCutByAPauseIsToldAndTheOffFollows();
    void heldUpWriteIsToldOnTheStatusLineAndThenInTheBox();
    void inputDuringTheTransferIsDropped();

  private:
    void answerYesAndClick();
    QPushButton* Letolt() const { return m_rig->control<QPushButton>(QStringLiteral("Letolt")); }
    QProgressBar* Bar() const { return m_rig->control<QProgressBar>(QStringLiteral("Bar")); }
    SpinButton* spin(const QString& name) const { return m_rig->control<SpinButton>(name); }

    std::unique_ptr<LinkWindowRig> m_rig;
};

void UploadTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
}

void UploadTest::cleanup() {
    m_rig.reset();
}

void UploadTest::answerYesAndClick() {
    m_rig->dialogs.answer(MessageAnswer::Yes);
    QTest::mouseClick(Letolt(), Qt::LeftButton);
}

void UploadTest::streamFollowsTheControls_data() {
    QTest::addColumn<QList<int>>("folLe");  // FolLe_0..FolLe_11; empty: the start-up values
    QTest::addColumn<int>("funkcio");
    QTest::addColumn<int>("utfolle");
    QTest::addColumn<int>("turesfolle");
    QTest::addColumn<QList<bool>>("egesz");  // Xegesz, Yegesz, Zegesz
    QTest::addColumn<Bytes>("bytes");

    QTest::newRow("start-up values")
        << QList<int>{} << 0 << 1000 << 1 << QList<bool>{false, false, false}
        << Bytes{0x55, 0x00, 244, 91, 24,   24,   244,  91,   24,   24,
                 244,  91,   24,  24, 0x00, 0x03, 0xE8, 0x01, 0x00, 0xFF};
    // Each spin its own value: per axis T1, TF, T2, T3, X before Y before Z.
    QTest::newRow("distinct values")
        << QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21} << 2 << 0x1234 << 7
        << QList<bool>{false, false, false}
        << Bytes{0x55, 0x00, 13, 10, 16,   19,   14,   11,   17,   20,
                 15,   12,   18, 21, 0x02, 0x12, 0x34, 0x07, 0x00, 0xFF};
    QTest::newRow("all 24, Zegesz")
        << QList<int>(12, 24) << 0 << 1000 << 1 << QList<bool>{false, false, true}
        << Bytes{0x55, 0x00, 24, 24, 24,   24,   24,   24,   24,   24,
                 24,   24,   24, 24, 0x00, 0x03, 0xE8, 0x01, 0x04, 0xFF};
    QTest::newRow("all full-step")
        << QList<int>{} << 0 << 255 << 0 << QList<bool>{true, true, true}
        << Bytes{0x55, 0x00, 244, 91, 24,   24,   244,  91,   24,   24,
                 244,  91,   24,  24, 0x00, 0x00, 0xFF, 0x00, 0x07, 0xFF};
}

void UploadTest::streamFollowsTheControls() {
    QFETCH(QList<int>, folLe);
    QFETCH(int, funkcio);
    QFETCH(int, utfolle);
    QFETCH(int, turesfolle);
    QFETCH(QList<bool>, egesz);
    QFETCH(Bytes, bytes);

    for (int k = 0; k < folLe.size(); ++k) {
        spin(QStringLiteral("FolLe_%1").arg(k))->setValue(folLe[k]);
    }
    m_rig->control<QComboBox>(QStringLiteral("Funkcio"))->setCurrentIndex(funkcio);
    spin(QStringLiteral("Utfolle"))->setValue(utfolle);
    spin(QStringLiteral("Turesfolle"))->setValue(turesfolle);
    const QStringList boxes{QStringLiteral("Xegesz"), QStringLiteral("Yegesz"),
                            QStringLiteral("Zegesz")};
    for (int axis = 0; axis < 3; ++axis) {
        m_rig->control<QCheckBox>(boxes[axis])->setChecked(egesz[axis]);
    }
    m_rig->port.clearTrace();

    answerYesAndClick();

    QCOMPARE(m_rig->linkBytes(), bytes);
}

void UploadTest::barMovesAfterTheListedBytes() {
    // The bytes go out on the timing thread; the bar follows in the window's thread, in order,
    // and each step is tied to its byte by the byte's index (checked in the core).
    QList<int> steps;
    connect(Bar(), &QProgressBar::valueChanged, this, [&steps](int value) { steps << value; });
    Bar()->setValue(40);
    steps.clear();

    answerYesAndClick();

    const QList<int> expected{0, 10, 25, 35, 50, 62, 75, 85, 100, 0};
    QCOMPARE(steps, expected);
    QCOMPARE(m_rig->linkBytes().size(), 20);
    QVERIFY(Letolt()->isEnabled());
}

void UploadTest::barRepaintsDuringTheTransfer() {
    int paints = 0;
    bool transferring = false;
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferStarted, this,
            [&transferring] { transferring = true; });
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferFinished, this,
            [&transferring] { transferring = false; });
    struct PaintCounter : QObject {
        PaintCounter(int& paints, bool& transferring) : m_paints(paints), m_on(transferring) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && m_on) {
                ++m_paints;
            }
            return false;
        }
        int& m_paints;
        bool& m_on;
    } counter(paints, transferring);
    Bar()->installEventFilter(&counter);
    QVERIFY(QTest::qWaitForWindowExposed(m_rig->lap.get()));

    answerYesAndClick();

    Bar()->removeEventFilter(&counter);
    QVERIFY2(paints >= 8, qPrintable(QStringLiteral("%1 paints").arg(paints)));
}

void UploadTest::questionAndClosingMessage_data() {
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QString>("closing");

    QTest::newRow("simulated port") << true << kDone + kSimulatedLine;
    QTest::newRow("real port") << false << kDone;
}

void UploadTest::questionAndClosingMessage() {
    QFETCH(bool, simulated);
    QFETCH(QString, closing);
    m_rig.reset();
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{.portIsSimulated = simulated});

    answerYesAndClick();

    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[0].buttons, MessageButtons::YesNo);
    QCOMPARE(messages[0].title, quellar::window::form::kApplicationTitle);
    QCOMPARE(messages[0].text, kQuestion);
    QCOMPARE(messages[1].icon, MessageIcon::Information);
    QCOMPARE(messages[1].buttons, MessageButtons::Ok);
    QCOMPARE(messages[1].title, quellar::window::form::kApplicationTitle);
    QCOMPARE(messages[1].text, closing);
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Letolt()->isEnabled());
}

void UploadTest::noSendsNothing() {
    Bar()->setValue(50);
    bool disabledAtQuestion = false;
    // The fake dialogs answer No to an unscripted question; look at the button meanwhile.
    connect(Bar(), &QProgressBar::valueChanged, this,
            [this, &disabledAtQuestion] { disabledAtQuestion = !Letolt()->isEnabled(); });

    QTest::mouseClick(Letolt(), Qt::LeftButton);

    QVERIFY(disabledAtQuestion);
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{1});
    QVERIFY(m_rig->port.trace().empty());
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Letolt()->isEnabled());
}

void UploadTest::noSelectedLptItemRefusesTheUpload() {
    m_rig->lpt()->setCurrentRow(-1);

    answerYesAndClick();

    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[1].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[1].buttons, MessageButtons::Ok);
    QVERIFY(messages[1].text.contains(QStringLiteral("LPT")));
    QVERIFY(m_rig->port.trace().empty());
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Letolt()->isEnabled());
}

void UploadTest::failedPortGetsNoClosingMessage() {
    m_rig.reset();
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{.portIsSimulated = false},
                                            std::make_unique<ScriptedPort>());
    static_cast<ScriptedPort&>(m_rig->port.inner()).failNextWrite("A port nem érhető el.");

    answerYesAndClick();
    answerYesAndClick();

    // The failure once, after the first upload; the second one reaches its closing message.
    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{4});
    QCOMPARE(messages[1].text, QString::fromUtf8("A port nem érhető el."));
    QCOMPARE(messages[1].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[2].text, kQuestion);
    QCOMPARE(messages[3].text, kDone);
}

void UploadTest::uploadCutByAPauseIsToldAndTheOffFollows() {
    m_rig.reset();
    auto pausing = std::make_unique<PausingPort>();
    PausingPort& port = *pausing;
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{.portIsSimulated = false},
                                            std::move(pausing));
    // The window stopped for 1.2 s as byte 5 (index 4) begins.
    quellar::timing::FakeClock& clock = m_rig->clock;
    port.pauseAfter(4 * 24, [&clock] { clock.advance(std::chrono::milliseconds(1200)); });

    answerYesAndClick();

    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[1].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[1].text,
             QString::fromUtf8("Az átvitel megszakadt: a(z) 5. bájt közben 1201 ms szünet volt, "
                               "ezért a vezérlő eldobta az üzenetet.\r\n"
                               "A feltöltés nem jutott el a vezérlőhöz: indítsa újra a vezérlőt "
                               "PC-Setup módban, és ismételje meg a feltöltést!\r\n"
                               "Mindhárom tengely kikapcsolása utána újra elment."));
    // Four bytes and the late write, nothing more of the upload, then the whole off (after an
    // idling write where the late write moved a link line).
    const auto& trace = m_rig->port.trace();
    const std::size_t off = 4 * 24 + 1;
    const auto offCommands = quellar::board::shutdownCommands();
    const std::size_t offWrites = offCommands.size() * 24;
    QVERIFY(trace.size() == off + offWrites || trace.size() == off + 1 + offWrites);
    const Bytes offBytes = quellar::testing::linkBytes(
        std::span(trace).subspan(off), quellar::testing::kData, m_rig->board().pins());
    QCOMPARE(offBytes, Bytes(offCommands.begin(), offCommands.end()));
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Letolt()->isEnabled());
}

namespace {

// A simulated port whose write number `held`, counted from `hold`, another program's claim
// holds up in the kernel: the watch's clock runs on past the board's message gap, and the write
// returns once `release` has been called (or after 10 s, as a test that failed).
class HeldUpPort final : public quellar::port::Port {
  public:
    explicit HeldUpPort(quellar::timing::SteppedClock& clock) : m_clock(clock) {}

    std::uint8_t read(std::uint32_t address) override { return m_port.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        if (++m_writes == m_held) {
            m_clock.step(std::chrono::milliseconds(15));
            m_released.get_future().wait_for(std::chrono::seconds(10));
        }
        m_port.write(address, value);
    }
    void hold(std::size_t held) {
        m_writes = 0;
        m_held = held;
    }
    void release() { m_released.set_value(); }

  private:
    quellar::timing::SteppedClock& m_clock;
    std::size_t m_writes = 0;
    std::size_t m_held = 0;
    std::promise<void> m_released;
    quellar::port::SimulatedPort m_port;
};

}  // namespace

void UploadTest::heldUpWriteIsToldOnTheStatusLineAndThenInTheBox() {
    quellar::timing::SteppedClock watchClock;
    quellar::port::StallWatch watch(watchClock);
    auto inner = std::make_unique<HeldUpPort>(watchClock);
    HeldUpPort& heldUp = *inner;
    const auto rigGoesFirst = qScopeGuard([this] { m_rig.reset(); });
    m_rig = std::make_unique<LinkWindowRig>(
        LinkWindowRig::Options{.portIsSimulated = false},
        std::make_unique<quellar::port::StallWatchedPort>(std::move(inner), watch));
    m_rig->environment.portWatch = &watch;
    m_rig->environment.portWaiters = [] {
        return quellar::port::PortWaiters{{"claim-wait (4242)"}, false};
    };
    auto* status = m_rig->control<QLabel>(QStringLiteral("PortName0"));
    const QString portName = status->text();
    QString shown;
    QColor colour;
    std::size_t boxesMeanwhile = 0;
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferStalled, this, [&] {
        shown = status->text();
        colour = status->palette().color(QPalette::WindowText);
        boxesMeanwhile = m_rig->dialogs.messages.size();
        heldUp.release();
    });
    heldUp.hold(100);

    answerYesAndClick();

    QCOMPARE(shown, QString::fromUtf8("Az átvitel áll, a portra vár: claim-wait (4242)"));
    QCOMPARE(colour, QColor(192, 0, 0));
    QCOMPARE(boxesMeanwhile, std::size_t{1});
    QCOMPARE(status->text(), portName);
    QVERIFY(status->palette().color(QPalette::WindowText) != QColor(192, 0, 0));
    // The question, then the notice instead of the closing message; the transfer went on to its
    // end once the write returned.
    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[1].icon, MessageIcon::Exclamation);
    QVERIFY(messages[1].text.startsWith(
        QString::fromUtf8("A vezérlő nem kapta meg egészben az üzenetet: egy másik program vár a "
                          "portra (claim-wait (4242))")));
    QCOMPARE(m_rig->linkBytes().size(), quellar::board::kUploadLength);
    QCOMPARE(Bar()->value(), 0);
}

void UploadTest::inputDuringTheTransferIsDropped() {
    SpinButton* FolLe0 = spin(QStringLiteral("FolLe_0"));
    bool closed = true;
    bool tried = false;
    connect(Bar(), &QProgressBar::valueChanged, this, [&, FolLe0](int value) {
        if (tried || value != 10) {
            return;
        }
        tried = true;
        QTest::mouseClick(FolLe0, Qt::LeftButton, {}, upperArrow(FolLe0));
        FolLe0->setFocus();
        QTest::keyClick(FolLe0, Qt::Key_Up);
        QCoreApplication::postEvent(
            FolLe0, new QMouseEvent(QEvent::MouseButtonPress, upperArrow(FolLe0),
                                    FolLe0->mapToGlobal(upperArrow(FolLe0)), Qt::LeftButton,
                                    Qt::LeftButton, {}));
        QCoreApplication::postEvent(
            FolLe0, new QMouseEvent(QEvent::MouseButtonRelease, upperArrow(FolLe0),
                                    FolLe0->mapToGlobal(upperArrow(FolLe0)), Qt::LeftButton,
                                    Qt::NoButton, {}));
        m_rig->dialogs.answer(MessageAnswer::Yes);
        QCoreApplication::postEvent(
            Letolt(), new QMouseEvent(QEvent::MouseButtonPress, QPoint(5, 5),
                                      Letolt()->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                                      Qt::LeftButton, {}));
        QCoreApplication::postEvent(
            Letolt(),
            new QMouseEvent(QEvent::MouseButtonRelease, QPoint(5, 5),
                            Letolt()->mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::NoButton, {}));
        closed = m_rig->lap->close();
    });

    answerYesAndClick();
    QCoreApplication::processEvents();

    QVERIFY(tried);
    QCOMPARE(FolLe0->value(), 91);
    QVERIFY(!closed);
    QVERIFY(m_rig->lap->isVisible());
    // One question and one closing message: the click on Letolt did not start a second upload.
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{2});
    QCOMPARE(m_rig->linkBytes().size(), quellar::board::kUploadLength);
    // Once the transfer is over, the window takes input again.
    QTest::mouseClick(FolLe0, Qt::LeftButton, {}, upperArrow(FolLe0));
    QCOMPARE(FolLe0->value(), 92);
}

QTEST_MAIN(UploadTest)
#include "upload_test.moc"
