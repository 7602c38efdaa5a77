/*
 * Checks that raised signals reach the program as Qt signals from the event loop, and that the
 * handler found earlier is back once the notifier is gone. The first test counts arrivals with a
 * spy while runEvents() turns the loop. The second installs its own SIGHUP handler and watches the
 * flag it sets.
 */
#include "app/signal_notifier.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

using quellar::window::SignalNotifier;

class SignalNotifierTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSignalArrivesOnTheEventLoop();
    void restoresTheHandlersItFound();
};

namespace {

volatile std::sig_atomic_t g_earlierHandlerRan = 0;

void earlierHandler(int) {
    g_earlierHandlerRan = 1;
}

void runEvents(const QSignalSpy& spy, int expected) {
    // Gives up after 100 rounds without failing, so a lost signal shows in the caller's count
    // instead of hanging the test.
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
    runEvents(received, 3);
    QCOMPARE(received.count(), 3);
    QCOMPARE(received[0].value(0).toInt(), SIGINT);
    QCOMPARE(received[1].value(0).toInt(), SIGTERM);
    QCOMPARE(received[2].value(0).toInt(), SIGHUP);
}

void SignalNotifierTest::restoresTheHandlersItFound() {
    const auto earlier = std::signal(SIGHUP, earlierHandler);
    {
        // Built after earlierHandler is installed, so that is the handler to restore.
        const SignalNotifier notifier;
        std::raise(SIGHUP);
        QCOMPARE(int(g_earlierHandlerRan), 0);
    }
    std::raise(SIGHUP);
    QCOMPARE(int(g_earlierHandlerRan), 1);
    std::signal(SIGHUP, earlier);
}

QTEST_MAIN(SignalNotifierTest)
#include "signal_notifier_test.moc"
