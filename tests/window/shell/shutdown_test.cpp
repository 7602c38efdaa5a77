/*
 * Ends a whole window in many ways and checks what it leaves behind: the off bytes on the port,
 * the stored choices, the recovery file, the questions asked and the count of process ends. A test
 * builds its own LifecycleRig and starts it, mostly clears the port trace, queues the dialog
 * answers, and then sets off the end. A close or the menu may ask to save a modified set, while a
 * signal goes from the SignalNotifier through the event loop to endUnattended(), which asks
 * nothing. Where the end needs the event loop, runUntilEnded() has to come before the results are
 * compared.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "core/setupfile/setup_reader.h"
#include "lifecycle_rig.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/shell/lap.h"
#include "window/shell/lifecycle.h"
#include "window/shell/signal_notifier.h"
#include "window/test_pages/diagnostics_pages.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/pulse_generator.h"

using quellar::testing::kAllOff;
using quellar::testing::LifecycleRig;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::shell::Lifecycle;
using quellar::window::shell::SignalNotifier;
namespace keys = quellar::window::form::settings_keys;

// Qt Test runs the private slots in the order they are declared here and calls a _data slot to
// fill the rows of the test it is named after. A new test therefore goes above the last pair.
class ShutdownTest : public QObject {
    Q_OBJECT

  private slots:
    void closingWithoutChangesAsksNothingAndSwitchesTheBoardOff();
    void closingStoresTheChoicesInOrder();
    void kilepesClosesTheWindowTheSameWay();
    void closingTwiceEndsOnce();
    void modifiedSetAnsweredNo();
    void modifiedSetAnsweredYesThenCancelled();
    void modifiedSetSaved();
    void failedSaveAsksAgain();
    void declinedOverwriteAsksAgain();
    void closingStopsTheGenerator();
    void sigtermKeepsAModifiedSetInTheRecoveryFile();
    void signalWithoutChangesLeavesNoRecoveryFile();
    void signalWithAFailingPortEndsWithoutAQuestion();
    void secondSignalDuringTheOffCommandsChangesNothing();
    void signalWhileTheSaveQuestionIsOpen();
    void signalDuringATransferWaitsForItsEnd();
    void endWithoutEventLoopWhileTheSaveQuestionIsOpen();
    void noPortSelectedStillStoresTheChoices();
    void aWriteThatDoesNotReturnLeavesTheOffToTheWatchdog_data();
    void aWriteThatDoesNotReturnLeavesTheOffToTheWatchdog();
    // Last: they run the application's event loop to its end.
    void quittingTheApplicationSwitchesTheBoardOff_data();
    void quittingTheApplicationSwitchesTheBoardOff();
};

namespace {

// Compared as a whole, line break included: if the window words its question differently,
// saveQuestions() counts 0.
const QString kSaveQuestion =
    QString::fromUtf8("Nem mentette a beállításokat!\r\nBefejezés előtt akarja ezeket menteni?");

// Counts by text because other boxes land in the same list: in failedSaveAsksAgain three messages
// are recorded and two of them are this question.
int saveQuestions(const LifecycleRig& rig) {
    int count = 0;
    for (const auto& request : rig.dialogs.messages) {
        count += request.text == kSaveQuestion ? 1 : 0;
    }
    return count;
}

// Reads through the program's own setup reader, so the tests see values and not raw lines. A file
// that cannot be opened gives an empty list; callers take value(0), which is then an empty string
// and fails the comparison instead of reading out of range.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The reader gets a view into these bytes, so they need a name that outlives the call.
    const QByteArray bytes = file.readAll();
    QStringList lines;
    for (const std::string& value :
         quellar::setupfile::readSetupFile(
             std::string_view(bytes.constData(), std::size_t(bytes.size())))
             .values) {
        lines << QString::fromStdString(value);
    }
    return lines;
}

}  // namespace

void ShutdownTest::closingWithoutChangesAsksNothingAndSwitchesTheBoardOff() {
    LifecycleRig rig;
    rig.start();
    // Whatever start-up sent is dropped here, so the comparison with kAllOff covers the end alone.
    rig.port.clearTrace();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QVERIFY(rig.dialogs.messages.empty());
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(!rig.lap->isVisible());
}

void ShutdownTest::closingStoresTheChoicesInOrder() {
    LifecycleRig rig;
    rig.start();
    // Row 1 is stored as " 1" with its leading blank and stands for port &H278, which is why the
    // off bytes are looked up at base 0x278 below.
    rig.lpt()->setCurrentRow(1);
    // Not a clean number on purpose: the leading blank and the trailing letter have to survive
    // both the store and the next start.
    rig.control<QLineEdit>(QStringLiteral("Seb"))->setText(QStringLiteral(" 250x"));
    rig.invert(0)->setChecked(true);
    rig.invert(2)->setChecked(true);
    rig.port.clearTrace();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    // All five choices are written in this order, Inv[1] too, although nobody touched it.
    QCOMPARE(rig.settings.writes,
             (QStringList{keys::kLpt, keys::kSeb, keys::kInv[0], keys::kInv[1], keys::kInv[2]}));
    QCOMPARE(rig.stored(keys::kLpt), QStringLiteral(" 1"));
    QCOMPARE(rig.stored(keys::kSeb), QStringLiteral(" 250x"));
    QCOMPARE(rig.stored(keys::kInv[0]), QStringLiteral("1"));
    QCOMPARE(rig.stored(keys::kInv[1]), QStringLiteral("0"));
    QCOMPARE(rig.stored(keys::kInv[2]), QStringLiteral("1"));
    // The off commands went to the selected port.
    QCOMPARE(rig.linkBytes(0x278), kAllOff);

    // The next run finds them again.
    LifecycleRig next;
    // The file has to be in place before start(), which reads the choices from it.
    next.takeSettingsFileOf(rig);
    next.start();
    QCOMPARE(next.selectedLpt(), QStringLiteral("&H278"));
    QCOMPARE(next.control<QLineEdit>(QStringLiteral("Seb"))->text(), QStringLiteral(" 250x"));
    QVERIFY(next.invert(0)->isChecked());
    QVERIFY(!next.invert(1)->isChecked());
    QVERIFY(next.invert(2)->isChecked());
}

void ShutdownTest::kilepesClosesTheWindowTheSameWay() {
    LifecycleRig rig;
    rig.start();
    rig.port.clearTrace();
    rig.lap->menus().MFkilepes->trigger();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.linkBytes(), kAllOff);
    // The five writes are the port, the step rate and the three inversions; a larger count would
    // mean that the choices went out more than once.
    QCOMPARE(rig.settings.writes.size(), 5);
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::closingTwiceEndsOnce() {
    LifecycleRig rig;
    rig.start();
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    rig.port.clearTrace();
    // Shown again so that the second close acts on a visible window. The end is already made: the
    // cleared trace must stay empty and the five writes of the first close must stay five.
    rig.lap->show();
    rig.lap->close();
    QVERIFY(rig.linkBytes().empty());
    QCOMPARE(rig.settings.writes.size(), 5);
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::modifiedSetAnsweredNo() {
    LifecycleRig rig;
    rig.start();
    rig.modify();
    rig.port.clearTrace();
    // The question comes up while close() runs, so its answer has to be queued beforehand.
    rig.dialogs.answer(MessageAnswer::No);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    const auto& question = rig.dialogs.messages.front();
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.title, quellar::window::form::kApplicationTitle);
    QCOMPARE(question.text, kSaveQuestion);
    QVERIFY(rig.dialogs.fileDialogs.empty());
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.processEnds, 1);
    // A set the operator chose to drop must not turn up in the recovery file either.
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

void ShutdownTest::modifiedSetAnsweredYesThenCancelled() {
    LifecycleRig rig;
    rig.start();
    rig.modify();
    rig.port.clearTrace();
    rig.dialogs.answer(MessageAnswer::Yes);
    // No file name stands for a cancelled file dialog. Cancelling does not bring the question
    // back, unlike a failed save: one question, one file dialog, and the end goes on without
    // saving.
    rig.dialogs.chooseFile(std::nullopt);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(saveQuestions(rig), 1);
    QCOMPARE(rig.dialogs.fileDialogs.size(), std::size_t{1});
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::modifiedSetSaved() {
    LifecycleRig rig;
    rig.start();
    // The number given to modify() comes out as the first value of a saved set, which is how the
    // tests recognise the changed set in a file.
    rig.modify(77);
    rig.dialogs.answer(MessageAnswer::Yes);
    const QString path = rig.scratchFile(QStringLiteral("vege.pwm"));
    rig.dialogs.chooseFile(path);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(saveQuestions(rig), 1);
    QCOMPARE(readLines(path).value(0), QStringLiteral("77"));
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::failedSaveAsksAgain() {
    LifecycleRig rig;
    rig.start();
    rig.modify();
    rig.port.clearTrace();
    rig.dialogs.answer(MessageAnswer::Yes);
    // The folders in this path do not exist, so the save fails only after the file has been
    // chosen. The failure is told and the save question returns, so the operator does not lose the
    // set unasked; the No then lets the end go on.
    rig.dialogs.chooseFile(rig.scratchFile(QStringLiteral("nincs/ilyen/mappa.pwm")));
    rig.dialogs.answer(MessageAnswer::No);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{3});
    QCOMPARE(rig.dialogs.messages[0].text, kSaveQuestion);
    QCOMPARE(rig.dialogs.messages[1].text, QStringLiteral("Drive Problem ! No Write in Drive."));
    QCOMPARE(rig.dialogs.messages[2].text, kSaveQuestion);
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::declinedOverwriteAsksAgain() {
    LifecycleRig rig;
    rig.start();
    rig.modify(77);
    const QString existing = rig.scratchFile(QStringLiteral("regi.pwm"));
    {
        // Leaving the block closes the file, so its line is on disk before the window looks at it.
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("marad\r\n");
    }
    const QString other = rig.scratchFile(QStringLiteral("uj.pwm"));
    rig.dialogs.answer(MessageAnswer::Yes);  // save?
    rig.dialogs.chooseFile(existing);
    rig.dialogs.answer(MessageAnswer::No);   // overwrite? no
    rig.dialogs.answer(MessageAnswer::Yes);  // save? again
    rig.dialogs.chooseFile(other);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    // Declining the overwrite leads back to the save question, hence two of them. The first file
    // must keep its old line, and the set must be in the second one.
    QCOMPARE(saveQuestions(rig), 2);
    QCOMPARE(readLines(existing), QStringList{QStringLiteral("marad")});
    QCOMPARE(readLines(other).value(0), QStringLiteral("77"));
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::closingStopsTheGenerator() {
    LifecycleRig rig;
    rig.start();
    rig.control<QPushButton>(QStringLiteral("Impulzus"))->setChecked(true);
    QVERIFY(rig.lap->diagnostics().generator().timer().isActive());
    rig.lap->close();
    // Checked before runUntilEnded(), so the generator has to stop within close() itself and not
    // at a later step of the end.
    QVERIFY(!rig.lap->diagnostics().generator().timer().isActive());
    QVERIFY(rig.runUntilEnded());
}

void ShutdownTest::sigtermKeepsAModifiedSetInTheRecoveryFile() {
    LifecycleRig rig;
    rig.start();
    // Declared after the rig, so it is destroyed first and no signal can be passed on to a window
    // that is already gone.
    const SignalNotifier notifier;
    QVERIFY(notifier.active());
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.modify(77);
    rig.port.clearTrace();
    // raise() returns as soon as the handler has run. The end itself starts later, when
    // runUntilEnded() lets the event loop deliver the number.
    std::raise(SIGTERM);
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(rig.dialogs.messages.empty());
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.settings.writes.size(), 5);
    const QStringList lines = readLines(rig.environment.recoveryFile);
    // The recovery file holds the complete set and not just the change: 22 values, with the
    // modified one first.
    QCOMPARE(lines.size(), 22);
    QCOMPARE(lines.value(0), QStringLiteral("77"));
    QCOMPARE(lines.value(13), QStringLiteral("1000"));
}

void ShutdownTest::signalWithoutChangesLeavesNoRecoveryFile() {
    LifecycleRig rig;
    rig.start();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.port.clearTrace();
    // SIGINT takes the same way as SIGTERM. With an unmodified set there is nothing to recover, so
    // no file may appear.
    std::raise(SIGINT);
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(rig.linkBytes(), kAllOff);
    QVERIFY(!QFile::exists(rig.environment.recoveryFile));
}

void ShutdownTest::signalWithAFailingPortEndsWithoutAQuestion() {
    LifecycleRig rig;
    rig.start();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.port.clearTrace();
    // Nobody is at the window to close a message box: the failure must not stop the end.
    rig.scriptedPort().failure = {quellar::port::PortFault::AccessFailed, "A port nem érhető el."};
    std::raise(SIGTERM);
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(rig.dialogs.messages.empty());
    // The choices are stored although the off commands failed.
    QCOMPARE(rig.settings.writes.size(), 5);
    // It goes to the standard error instead.
    QCOMPARE(rig.errorLines, QStringList{QStringLiteral("A port nem érhető el.")});
}

void ShutdownTest::secondSignalDuringTheOffCommandsChangesNothing() {
    LifecycleRig rig;
    rig.start();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    // The off commands go out on the session's worker while the window's event loop runs: the
    // first of their writes waits there until the window has taken in the second signal.
    std::atomic<int> received{0};
    // Connected after endUnattended, and slots run in the order of their connection: the count
    // reaches 2 only when the second endUnattended call has returned. It is atomic because the
    // worker reads it while the window's thread raises it.
    connect(&notifier, &SignalNotifier::received, [&received] { ++received; });
    rig.port.clearTrace();
    rig.scriptedPort().onNextWrite = [&received] {
        // The handler runs on the worker thread here, and the number still reaches the window
        // through its event loop.
        std::raise(SIGHUP);
        // The limit keeps a lost signal from holding the worker for ever; the test then fails at
        // the comparison of received with 2.
        const QDeadlineTimer deadline(10000);
        while (received < 2 && !deadline.hasExpired()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::raise(SIGTERM);
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(received.load(), 2);
    // One more round for events the second signal may have left queued, so that a second end would
    // show up in the counts below.
    QCoreApplication::processEvents();
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.settings.writes.size(), 5);
}

void ShutdownTest::signalWhileTheSaveQuestionIsOpen() {
    LifecycleRig rig;
    rig.start();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.modify(77);
    rig.port.clearTrace();
    // Runs while the question is open, so the whole end is over before the question gets its
    // answer. A QVERIFY that fails in here leaves only the lambda; the test goes on but counts as
    // failed.
    rig.dialogs.whileOpen = [&rig](const quellar::window::form::MessageRequest&) {
        std::raise(SIGTERM);
        QVERIFY(rig.runUntilEnded());
    };
    // Yes would normally open the file dialog. That none was opened shows that the late answer was
    // ignored.
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.lap->close();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(saveQuestions(rig), 1);
    // Nobody may be there to answer: the set went into the recovery file instead, and the
    // answer that came after the end saved nothing.
    QVERIFY(rig.dialogs.fileDialogs.empty());
    QCOMPARE(readLines(rig.environment.recoveryFile).value(0), QStringLiteral("77"));
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.processEnds, 1);
}

// The X server went away and Qt calls exit() from within the question's event loop: no event
// loop runs any more, and still the board is switched off, the choices stored and the set kept.
void ShutdownTest::endWithoutEventLoopWhileTheSaveQuestionIsOpen() {
    LifecycleRig rig;
    rig.start();
    rig.modify(77);
    rig.port.clearTrace();
    rig.dialogs.whileOpen = [&rig](const quellar::window::form::MessageRequest&) {
        // The end has to be complete when this call returns, as the count on the next line
        // demands.
        rig.lap->lifecycle().endWithoutEventLoop();
        QCOMPARE(rig.processEnds, 1);
        QVERIFY(rig.lap->lifecycle().ended());
        // A second call finds the end made and must change nothing: the counts after close() are
        // still one process end and five writes.
        rig.lap->lifecycle().endWithoutEventLoop();
    };
    rig.dialogs.answer(MessageAnswer::Yes);
    rig.lap->close();
    // There is no runUntilEnded() before these checks, because nothing may be left for an event
    // loop to do.
    QCOMPARE(rig.processEnds, 1);
    QVERIFY(rig.dialogs.fileDialogs.empty());
    QCOMPARE(rig.linkBytes(), kAllOff);
    QCOMPARE(rig.settings.writes.size(), 5);
    QCOMPARE(readLines(rig.environment.recoveryFile).value(0), QStringLiteral("77"));
}

void ShutdownTest::signalDuringATransferWaitsForItsEnd() {
    LifecycleRig rig;
    rig.start();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.port.clearTrace();
    rig.dialogs.answer(MessageAnswer::Yes);  // ready for the upload
    // The signal arrives during the first write of the upload, with the rest of it still to go.
    rig.scriptedPort().onNextWrite = [] { std::raise(SIGTERM); };
    rig.lap->motorSetup().Letolt->click();
    QVERIFY(rig.runUntilEnded());
    QCOMPARE(rig.processEnds, 1);
    const std::vector<std::uint8_t> bytes = rig.linkBytes();
    // The upload is not cut short: its 20 bytes come first, from 0x55 at index 0 to 0xFF at index
    // 19, and the 9 off bytes follow from index 20.
    QCOMPARE(bytes.size(), std::size_t{20 + 9});
    QCOMPARE(bytes.front(), std::uint8_t{0x55});
    QCOMPARE(bytes[19], std::uint8_t{0xFF});
    QCOMPARE(std::vector<std::uint8_t>(bytes.begin() + 20, bytes.end()), kAllOff);
}

void ShutdownTest::quittingTheApplicationSwitchesTheBoardOff_data() {
    QTest::addColumn<bool>("quit");
    QTest::addColumn<std::vector<std::uint8_t>>("offs");
    // Qt closes the window first, which asks for the off; the loop ends before its end is taken
    // in, so the off goes out once more after it, waited for.
    std::vector<std::uint8_t> twice = kAllOff;
    // The off commands twice over, 9 + 9 = 18 bytes.
    twice.insert(twice.end(), kAllOff.begin(), kAllOff.end());
    QTest::newRow("the application told to quit") << true << twice;
    // The last window closing must not end the loop before the off's end has been taken in.
    QTest::newRow("the window closed") << false << kAllOff;
}

// While the application's own event loop runs, as in the program: the end runs to its end once,
// and the process ends as the program ends it, with that loop.
void ShutdownTest::quittingTheApplicationSwitchesTheBoardOff() {
    QFETCH(bool, quit);
    QFETCH(std::vector<std::uint8_t>, offs);
    LifecycleRig rig;
    // Set before start(). It counts the end and also leaves the loop that exec() runs below;
    // without the exit, the row that closes the window would never return from exec().
    rig.environment.endProcess = [&rig] {
        ++rig.processEnds;
        QCoreApplication::exit(0);
    };
    rig.start();
    rig.port.clearTrace();
    // The timer fires once exec() is running; a quit() called before that would have no loop to
    // end.
    QTimer::singleShot(0, [&rig, quit] {
        if (quit) {
            QCoreApplication::quit();
        } else {
            rig.lap->close();
        }
    });
    QCoreApplication::exec();
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(rig.settings.writes.size(), 5);
    QCOMPARE(rig.linkBytes(), offs);
}

void ShutdownTest::noPortSelectedStillStoresTheChoices() {
    LifecycleRig rig;
    // Stored before start() so that the window comes up with no port selected.
    rig.store(keys::kLpt, QStringLiteral("-1"));
    rig.start();
    // Start-up tells the operator once that the board cannot be reached.
    QCOMPARE(rig.dialogs.messages.size(), std::size_t{1});
    QVERIFY(rig.dialogs.messages.front().text.contains(QStringLiteral("LPT")));
    // Emptied so that the check after the signal sees only messages of the end.
    rig.dialogs.messages.clear();
    const SignalNotifier notifier;
    connect(&notifier, &SignalNotifier::received, &rig.lap->lifecycle(), &Lifecycle::endUnattended);
    rig.port.clearTrace();
    std::raise(SIGTERM);
    QVERIFY(rig.runUntilEnded());
    // Unattended, nothing can reach the board and nobody is told.
    QVERIFY(rig.dialogs.messages.empty());
    // Not even the off commands are tried without a port, yet the end is completed and -1 is
    // stored as it was.
    QVERIFY(rig.port.trace().empty());
    QCOMPARE(rig.stored(keys::kLpt), QStringLiteral("-1"));
    QCOMPARE(rig.processEnds, 1);
}

void ShutdownTest::aWriteThatDoesNotReturnLeavesTheOffToTheWatchdog_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("the end's own off held up") << false;
    QTest::newRow("an upload held up, the end waiting for it") << true;
}

// Another program waits in the kernel to claim the port, and a write of the window's does not
// return: 5 s on, the program ends without the off, which its watchdog sends once the port is
// free. The 5 s pass on the watch's clock, stepped by the test.
void ShutdownTest::aWriteThatDoesNotReturnLeavesTheOffToTheWatchdog() {
    QFETCH(bool, upload);
    LifecycleRig rig;
    // Has to be set before start(), so that the window measures its writes on the clock stepped
    // below.
    rig.environment.portWatch = &rig.watch;
    rig.start();
    rig.modify(77);
    std::atomic<bool> holding{false};
    std::atomic<bool> released{false};
    // Holds the worker inside the write until the test lets go, as a port claimed elsewhere would.
    rig.scriptedPort().onNextWrite = [&holding, &released] {
        holding = true;
        while (!released) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // A failing check returns from the test early, and the held write would then spin for ever on
    // variables that are gone. Declared after them and the rig, this guard runs first: it releases
    // the write and waits for the link to settle. After a full run it finds the write released
    // already.
    const auto release = qScopeGuard([&rig, &released] {
        released = true;
        quellar::testing::settle(rig.lap->boardLink());
    });
    if (upload) {
        rig.dialogs.answer(MessageAnswer::Yes);  // ready for the upload
        rig.lap->motorSetup().Letolt->click();
    } else {
        rig.lap->lifecycle().endUnattended();
    }
    // The clock may be stepped only when the write is known to hang; until then there is nothing
    // that could be late.
    QTRY_VERIFY_WITH_TIMEOUT(holding, 10000);
    if (upload) {
        rig.lap->lifecycle().endUnattended();
    }
    // Six seconds in one step pass the limit of five, without any real waiting.
    rig.watchClock.step(std::chrono::seconds(6));
    QVERIFY(rig.runUntilEnded());
    QVERIFY(rig.lap->lifecycle().offLeftToWatchdog());
    QVERIFY(rig.lap->lifecycle().offRefused());
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(rig.settings.writes.size(), 5);
    // Giving up on the port costs nothing else: the choices are stored and the modified set is in
    // the recovery file.
    QCOMPARE(readLines(rig.environment.recoveryFile).value(0), QStringLiteral("77"));
    QCOMPARE(rig.errorLines.size(), 1);
    QVERIFY(rig.errorLines.front().contains(QStringLiteral("őrfolyamat")));
    // The write returns at last; the end stays the one that was made.
    released = true;
    // From here the counts must stand still: a write that returns late starts no second end and
    // stores nothing again.
    QVERIFY(quellar::testing::settle(rig.lap->boardLink()));
    QCOMPARE(rig.processEnds, 1);
    QCOMPARE(rig.settings.writes.size(), 5);
}

// Because the Q_OBJECT class stands in a .cpp file, the moc output has to be included after it.
QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"
