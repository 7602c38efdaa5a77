/*
 * Raises real signals in the test process and checks that the notifier passes its own on through
 * the event loop, ignores SIGPIPE, and gives back the handlers it found when it is destroyed. Two
 * tests install earlierHandler first and read its flag to see who took the signal. Handlers belong
 * to the whole process, so these tests put the previous one back at their end.
 */
#include "window/shell/signal_notifier.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <csignal>

using quellar::window::shell::SignalNotifier;

class SignalNotifierTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSignalArrivesOnTheEventLoop();
    void restoresTheHandlersItFound();
    void pipeSignalIsIgnoredWhileItLives();
};

namespace {

// The type a signal handler may write to.
volatile std::sig_atomic_t g_earlierHandlerRan = 0;

void earlierHandler(int) {
    g_earlierHandlerRan = 1;
}

// Gives up after 100 rounds without a failure of its own; the caller's count comparison reports
// missing signals.
void runEvents(const QSignalSpy& spy, int expected) {
    for (int round = 0; round < 100 && spy.count() < expected; ++round) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

void SignalNotifierTest::eachSignalArrivesOnTheEventLoop() {
    const SignalNotifier notifier;
    QVERIFY(notifier.active());
    QSignalSpy received(&notifier, &SignalNotifier::received);
    for (const int signalNumber : SignalNotifier::kSignals) {
        std::raise(signalNumber);
    }
    // Nothing happens inside the handler: the numbers wait for the event loop.
    QCOMPARE(received.count(), 0);
    const auto expected = static_cast<int>(SignalNotifier::kSignals.size());
    runEvents(received, expected);
    QCOMPARE(received.count(), expected);
    // Arrival follows the order of raising, which is the order of kSignals.
    QCOMPARE(received[0].value(0).toInt(), SIGINT);
    QCOMPARE(received[1].value(0).toInt(), SIGTERM);
    QCOMPARE(received[2].value(0).toInt(), SIGHUP);
    for (int i = 0; i < expected; ++i) {
        QCOMPARE(received[i].value(0).toInt(), SignalNotifier::kSignals[std::size_t(i)]);
    }
    for (const int faultOrIgnored : {SIGSEGV, SIGABRT, SIGPIPE}) {
        QVERIFY(std::find(SignalNotifier::kSignals.begin(), SignalNotifier::kSignals.end(),
                          faultOrIgnored) == SignalNotifier::kSignals.end());
    }
}

void SignalNotifierTest::pipeSignalIsIgnoredWhileItLives() {
    // restoresTheHandlersItFound runs earlier and leaves the flag at 1.
    g_earlierHandlerRan = 0;
    const auto earlier = std::signal(SIGPIPE, earlierHandler);
    {
        const SignalNotifier notifier;
        std::raise(SIGPIPE);
        struct sigaction current {};
        ::sigaction(SIGPIPE, nullptr, &current);
        QVERIFY(current.sa_handler == SIG_IGN);
        QCOMPARE(int(g_earlierHandlerRan), 0);
    }
    struct sigaction after {};
    ::sigaction(SIGPIPE, nullptr, &after);
    QVERIFY(after.sa_handler == earlierHandler);
    std::signal(SIGPIPE, earlier);
}

void SignalNotifierTest::restoresTheHandlersItFound() {
    const auto earlier = std::signal(SIGHUP, earlierHandler);
    {
        const SignalNotifier notifier;
        std::raise(SIGHUP);
        QCOMPARE(int(g_earlierHandlerRan), 0);
    }
    // Only a restored handler sets the flag; the default action would end the process here.
    std::raise(SIGHUP);
    QCOMPARE(int(g_earlierHandlerRan), 1);
    std::signal(SIGHUP, earlier);
}

QTEST_MAIN(SignalNotifierTest)
#include "signal_notifier_test.moc"
