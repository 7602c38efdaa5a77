#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "core/board/messages.h"
#include "core/pclink/pclink.h"
#include "core/port/port_waiters.h"
#include "core/port/simulated_port.h"
#include "core/port/stall_watch.h"
#include "link_window_rig.h"
#include "pausing_port.h"
#include "scripted_port.h"
#include "stepped_clock.h"
#include "window/shell/lifecycle.h"
#include "window/widgets/spin_button.h"

using quellar::testing::LinkWindowRig;
using quellar::testing::PausingPort;
using quellar::testing::ScriptedPort;
using quellar::testing::settle;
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
// What the upload carries with the controls as start-up leaves them.
const Bytes kStartUpStream{0x55, 0x00, 244, 91, 24,   24,   244,  91,   24,   24,
                           244,  91,   24,  24, 0x00, 0x03, 0xE8, 0x01, 0x00, 0xFF};

QPoint upperArrow(const SpinButton* spin) {
    return {spin->width() / 2, spin->height() / 4};
}

// A simulated port that stops its writer before chosen writes, counted from holdBefore(), until
// the test lets it go on (or after 10 s, as a test that failed): a transfer caught in the middle
// of its bytes while the window goes on. The fake clock stands still meanwhile, so the board
// sees no pause.
class GatedPort final : public quellar::port::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_port.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        {
            std::unique_lock held(m_lock);
            if (m_holds.erase(m_writes++) != 0) {
                m_held = true;
                m_changed.wait_for(held, std::chrono::seconds(10), [this] { return !m_held; });
                m_held = false;
            }
        }
        m_port.write(address, value);
    }
    void holdBefore(std::set<std::size_t> writes) {
        const std::lock_guard held(m_lock);
        m_writes = 0;
        m_holds = std::move(writes);
    }
    // The writer waits in a write.
    bool held() const {
        const std::lock_guard held(m_lock);
        return m_held;
    }
    void release() {
        {
            const std::lock_guard held(m_lock);
            m_held = false;
        }
        m_changed.notify_all();
    }
    void releaseAll() {
        {
            const std::lock_guard held(m_lock);
            m_holds.clear();
        }
        release();
    }

  private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::size_t m_writes = 0;
    std::set<std::size_t> m_holds;
    bool m_held = false;
    quellar::port::SimulatedPort m_port;
};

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
    void closeDuringTheTransferComesAfterIt();

  private:
    void answerYesAndClick();
    // The window on a GatedPort that stops the upload once in the middle of each of `bytes`.
    GatedPort& rigHoldingTheUploadIn(const std::vector<std::size_t>& bytes);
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

GatedPort& UploadTest::rigHoldingTheUploadIn(const std::vector<std::size_t>& bytes) {
    m_rig.reset();
    auto gated = std::make_unique<GatedPort>();
    GatedPort& port = *gated;
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{}, std::move(gated));
    std::set<std::size_t> writes;
    for (const std::size_t byte : bytes) {
        writes.insert(byte * quellar::pclink::kWritesPerByte + quellar::pclink::kWritesPerByte / 2);
    }
    port.holdBefore(std::move(writes));
    return port;
}

void UploadTest::streamFollowsTheControls_data() {
    QTest::addColumn<QList<int>>("folLe");  // FolLe_0..FolLe_11; empty: the start-up values
    QTest::addColumn<int>("funkcio");
    QTest::addColumn<int>("utfolle");
    QTest::addColumn<int>("turesfolle");
    QTest::addColumn<QList<bool>>("egesz");  // Xegesz, Yegesz, Zegesz
    QTest::addColumn<Bytes>("bytes");

    QTest::newRow("start-up values")
        << QList<int>{} << 0 << 1000 << 1 << QList<bool>{false, false, false} << kStartUpStream;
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
    QVERIFY(settle(m_rig->board()));

    const QList<int> expected{0, 10, 25, 35, 50, 62, 75, 85, 100, 0};
    QCOMPARE(steps, expected);
    QCOMPARE(m_rig->linkBytes().size(), 20);
    QVERIFY(Letolt()->isEnabled());
}

// The writer stops in the byte after each step of the bar but the last, until the window has
// painted that step: the bar moves on the screen while the bytes are still going out.
void UploadTest::barRepaintsDuringTheTransfer() {
    struct Step {
        std::size_t heldInByte;
        int bar;
    };
    const std::vector<Step> steps{{3, 10}, {5, 25}, {7, 35}, {9, 50}, {12, 62}, {14, 75}, {16, 85}};
    std::vector<std::size_t> held;
    for (const Step& step : steps) {
        held.push_back(step.heldInByte);
    }
    GatedPort& port = rigHoldingTheUploadIn(held);
    const auto letGo = qScopeGuard([&port] { port.releaseAll(); });
    bool transferring = false;
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferStarted, this,
            [&transferring] { transferring = true; });
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferFinished, this,
            [&transferring] { transferring = false; });
    int paints = 0;
    std::optional<int> painted;
    struct PaintWatch : QObject {
        PaintWatch(int& paints, std::optional<int>& painted, bool& transferring)
            : m_paints(paints), m_painted(painted), m_on(transferring) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && m_on) {
                ++m_paints;
                m_painted = static_cast<QProgressBar*>(watched)->value();
            }
            return false;
        }
        int& m_paints;
        std::optional<int>& m_painted;
        bool& m_on;
    } watch(paints, painted, transferring);
    Bar()->installEventFilter(&watch);
    QVERIFY(QTest::qWaitForWindowExposed(m_rig->lap.get()));

    answerYesAndClick();

    for (const Step& step : steps) {
        QVERIFY2(QTest::qWaitFor([&] { return port.held() && painted == step.bar; }, 10000),
                 qPrintable(QStringLiteral("%1 not painted while byte %2 was going out")
                                .arg(step.bar)
                                .arg(step.heldInByte + 1)));
        QVERIFY(m_rig->board().busy());
        port.release();
    }
    QVERIFY(settle(m_rig->board()));
    Bar()->removeEventFilter(&watch);
    qInfo("%d paints of the bar during the transfer", paints);
    QCOMPARE(m_rig->linkBytes(), kStartUpStream);
    QCOMPARE(Bar()->value(), 0);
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
    // The closing message comes once the transfer's end has been taken in; until it has been
    // answered, Letolt stays disabled.
    QVERIFY(!Letolt()->isEnabled());
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{1});
    QVERIFY(settle(m_rig->board()));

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
    QVERIFY(settle(m_rig->board()));
    QVERIFY(m_rig->port.trace().empty());
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Letolt()->isEnabled());
}

void UploadTest::noSelectedLptItemRefusesTheUpload() {
    m_rig->lpt()->setCurrentRow(-1);

    answerYesAndClick();
    QVERIFY(settle(m_rig->board()));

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
    QVERIFY(settle(m_rig->board()));
    answerYesAndClick();
    QVERIFY(settle(m_rig->board()));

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
    QVERIFY(settle(m_rig->board()));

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
        LinkWindowRig::Options{
            .portIsSimulated = false,
            .prepare =
                [&watch](quellar::window::form::Environment& environment) {
                    environment.portWatch = &watch;
                    environment.portWaiters = [] {
                        return quellar::port::PortWaiters{{"claim-wait (4242)"}, false};
                    };
                }},
        std::make_unique<quellar::port::StallWatchedPort>(std::move(inner), watch));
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
    QVERIFY(settle(m_rig->board()));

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

// While the bytes go out, every control that acts is disabled, and so is every menu command but
// Kilépés and Port figyelő…: a click or a key there changes nothing, neither the values nor the
// bytes on the way. Once the transfer has ended, they are back and take input again.
void UploadTest::inputDuringTheTransferIsDropped() {
    GatedPort& port = rigHoldingTheUploadIn({5});
    const auto letGo = qScopeGuard([&port] { port.releaseAll(); });
    SpinButton* FolLe0 = spin(QStringLiteral("FolLe_0"));
    const std::vector<QWidget*> acting{
        FolLe0,
        Letolt(),
        m_rig->lpt(),
        m_rig->control<QComboBox>(QStringLiteral("Funkcio")),
        m_rig->control<QCheckBox>(QStringLiteral("Xegesz")),
        m_rig->lap->findChild<QTabBar*>(),
    };
    const auto& menus = m_rig->lap->menus();
    const std::vector<QAction*> commands{menus.MFSetNyit, menus.MFSetMent, menus.Mpcb32,
                                         menus.MBPortCheck};

    answerYesAndClick();
    QVERIFY(QTest::qWaitFor([&port] { return port.held(); }, 10000));

    QVERIFY(m_rig->board().busy());
    for (const QWidget* control : acting) {
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    }
    for (const QAction* command : commands) {
        QVERIFY2(!command->isEnabled(), qPrintable(command->text()));
    }
    QVERIFY(menus.MFkilepes->isEnabled());
    QVERIFY(menus.MBPortMonitor->isEnabled());
    QTest::mouseClick(FolLe0, Qt::LeftButton, {}, upperArrow(FolLe0));
    QTest::keyClick(FolLe0, Qt::Key_Up);
    m_rig->dialogs.answer(MessageAnswer::Yes);
    QTest::mouseClick(Letolt(), Qt::LeftButton);
    QCOMPARE(FolLe0->value(), 91);
    port.release();
    QVERIFY(settle(m_rig->board()));

    QCOMPARE(FolLe0->value(), 91);
    // One question and one closing message: the click on Letolt did not start a second upload.
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{2});
    QCOMPARE(m_rig->linkBytes(), kStartUpStream);
    for (const QWidget* control : acting) {
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    }
    for (const QAction* command : commands) {
        QVERIFY2(command->isEnabled(), qPrintable(command->text()));
    }
    QTest::mouseClick(FolLe0, Qt::LeftButton, {}, upperArrow(FolLe0));
    QCOMPARE(FolLe0->value(), 92);
}

// The close box during a transfer is turned down and comes back once the transfer has ended:
// the board is not left in the middle of a message, and is switched off after it.
void UploadTest::closeDuringTheTransferComesAfterIt() {
    int ends = 0;
    GatedPort& port = rigHoldingTheUploadIn({5});
    const auto rigGoesFirst = qScopeGuard([this] { m_rig.reset(); });
    const auto letGo = qScopeGuard([&port] { port.releaseAll(); });
    std::size_t toldBeforeTheEnd = 0;
    m_rig->environment.endProcess = [this, &ends, &toldBeforeTheEnd] {
        ++ends;
        toldBeforeTheEnd = m_rig->dialogs.messages.size();
    };

    answerYesAndClick();
    QVERIFY(QTest::qWaitFor([&port] { return port.held(); }, 10000));

    // The off's transfer starts only once the upload's closing message has been answered.
    std::vector<std::size_t> toldAtTheOff;
    connect(&m_rig->board(), &quellar::window::board_link::BoardLink::transferStarted, this,
            [this, &toldAtTheOff] { toldAtTheOff.push_back(m_rig->dialogs.messages.size()); });
    QVERIFY(!m_rig->lap->close());
    QVERIFY(m_rig->lap->isVisible());
    QCOMPARE(ends, 0);
    port.release();
    QVERIFY(settle(m_rig->board()));

    QVERIFY(m_rig->lap->lifecycle().ended());
    QCOMPARE(ends, 1);
    // The upload's closing message came before the end: the operator saw how it went.
    QCOMPARE(toldBeforeTheEnd, std::size_t{2});
    QCOMPARE(toldAtTheOff, std::vector<std::size_t>{2});
    const auto offCommands = quellar::board::shutdownCommands();
    Bytes uploadThenOff = kStartUpStream;
    uploadThenOff.insert(uploadThenOff.end(), offCommands.begin(), offCommands.end());
    QCOMPARE(m_rig->linkBytes(), uploadThenOff);
    const auto& messages = m_rig->dialogs.messages;
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[1].text, kDone + kSimulatedLine);
}

QTEST_MAIN(UploadTest)
#include "upload_test.moc"
