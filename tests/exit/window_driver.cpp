// Loaded into the real quellar executable with LD_PRELOAD by the exit tests. It brings the window
// into the state that QUELLAR_TEST_STATE names through its controls, as an operator would. Once
// the display shows the window it prints "shown" and the name of the Qt platform, once in the
// state "ready", on standard output, and then follows the commands on standard input:
//   "segv"   raises SIGSEGV in the window's own thread, a crash
//   "fatal"  calls qFatal, which aborts
//   "go"     (state "session") jogs, uploads and then closes the window
//   "caption" prints "caption " and the window's caption
//   "box"    prints "box " and the text of the open message box (line ends as "\n"), or "box none"
//   "close"  answers the open message box "Nem" (or "OK" where it only tells), prints "closed"
//   "lpt N"  clicks the item N of the `LPT` list, then prints "switched"
//   "modify" changes the set once more and prints "modified"
//   "exhaust" opens files until the open-file limit is reached and prints "exhausted"
//   "quit-cancel" closes the window, answers "Igen" to saving and cancels the file dialog
//   "upload" clicks "Feltöltés (PC-Link)" on the page "Motor Setup", answers the question
//            "Igen" and prints "answered"; the box at the end stays open
//   "coil"   turns to the page "PC-Link", selects `L(13)` (Y L1) at once and prints "sent" once
//            the phase test's bytes are out
//   "quit"   "Kilépés" in the menu "Fájl", answering "Nem" to saving
//   "notice" prints "notice N <text>": N the open watchdog notices (visible message boxes named
//            "WatchdogNotice"), <text> the first one's, a line break as " / "; or "notice 0"
//   "enter"  presses and releases Return in the open watchdog notice, prints "entered" (or
//            "entered none" when there is none)
//   "load"   turns to the page "PC-Link" and clicks `TapFel`, one step of the load test, then
//            prints "loaded"; "stop" clicks `TapStop` and prints "stopped". Both clicks come
//            through the window system as the operator's do, so a modal window blocks them; the
//            word is then followed by " behind a modal window"
// The states "zjog" and "yjog" hold `Mozg(4)` (Z up) or `Mozg(2)` (Y up) briefly with the
// generator on, which leaves ZDir or YDir high; "direct" ticks `Bitcim(5)` and `Bitcim(7)` and
// clicks "Kiküldés"; "walk" runs the wiring check of "Port ellenőrzés…" at its shortest hold up
// to data bit 7 and holds it there.
// State "recover" answers every box that start-up opens "Igen" or "OK" and prints the text of
// each on standard output as "box: <text>", a line break as " / ".
// Without QUELLAR_TEST_STATE it does nothing.
// With QUELLAR_TEST_NO_WATCHDOG set, the exec that starts the watchdog ("/proc/self/exe
// --watchdog ...") fails with EACCES, as where the executable cannot be run.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Read once at load: the watchdog's exec runs in a child forked from a process with threads.
const bool kNoWatchdog = std::getenv("QUELLAR_TEST_NO_WATCHDOG") != nullptr;

bool startsTheWatchdog(const char* path, char* const argv[]) {
    return kNoWatchdog && std::strcmp(path, "/proc/self/exe") == 0 && argv[0] != nullptr &&
           argv[1] != nullptr && std::strcmp(argv[1], "--watchdog") == 0;
}

}  // namespace

extern "C" int execve(const char* path, char* const argv[], char* const environment[]) noexcept {
    if (startsTheWatchdog(path, argv)) {
        errno = EACCES;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_execve, path, argv, environment));
}

extern "C" int execv(const char* path, char* const argv[]) noexcept {
    return execve(path, argv, environ);
}

namespace {

QWidget* lap() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("Lap") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

template <typename Control>
Control* control(const char* name) {
    Control* found = lap()->findChild<Control*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "window_driver: no control %s\n", name);
        std::_Exit(99);
    }
    return found;
}

void tell(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// Runs `then` once the transfer that the last action started has ended: the window sends on a
// worker and returns at once, its acting controls (the tab strip among them) disabled until the
// transfer's end has been taken in.
void afterBoard(const std::function<void()>& then) {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [watch, then] {
        if (!control<QTabWidget>("SSTab1")->tabBar()->isEnabled()) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        then();
    });
    watch->start(2);
}

void showPage(int index) {
    control<QTabWidget>("SSTab1")->setCurrentIndex(index);
}

// Answers every question "Igen" and every message "OK", as soon as it is open.
void answerBoxes() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        QAbstractButton* button = box->button(QMessageBox::Yes);
        (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
    });
    timer->start(10);
}

void holdJog() {
    showPage(1);
    control<QAbstractButton>("Impulzus")->click();
    QTest::mousePress(control<QWidget>("Mozg_0"), Qt::LeftButton);
}

void upload(const std::function<void()>& during) {
    showPage(0);
    answerBoxes();
    // The click returns once the bytes are queued; the timers fire while they go out.
    QTimer::singleShot(0, qApp, [] { control<QAbstractButton>("Letolt")->click(); });
    QTimer::singleShot(150, qApp, during);
}

void runSession() {
    // A message that is open (a watchdog replaced) is answered first, and any later one too.
    answerBoxes();
    QTimer::singleShot(100, qApp, [] {
        holdJog();
        QTimer::singleShot(300, qApp, [] {
            QTest::mouseRelease(control<QWidget>("Mozg_0"), Qt::LeftButton);
            upload([] {});
            // The upload and its closing message are over well within two seconds.
            QTimer::singleShot(2000, qApp, [] { lap()->close(); });
        });
    });
}

// `steps` clicks on `TapFel`, each once the step before is out; then "ready".
void stepLoad(int steps) {
    if (steps == 0) {
        tell("ready");
        return;
    }
    auto* step = control<QAbstractButton>("TapFel");
    step->click();
    // `TapFel` itself comes back once its step is out.
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [watch, step, steps] {
        if (!step->isEnabled()) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        afterBoard([steps] { stepLoad(steps - 1); });
    });
    watch->start(2);
}

// The generator on, the jog button `Mozg(index)` held briefly, then released: the direction
// line of its axis is left high.
void jogBriefly(const char* button) {
    showPage(1);
    control<QAbstractButton>("Impulzus")->click();
    QTest::mousePress(control<QWidget>(button), Qt::LeftButton);
    QTimer::singleShot(200, qApp, [button] {
        QTest::mouseRelease(control<QWidget>(button), Qt::LeftButton);
        QTimer::singleShot(100, qApp, [] { tell("ready"); });
    });
}

void tickAndSend() {
    showPage(1);
    for (const char* name : {"Bitcim_5", "Bitcim_7"}) {
        auto* box = control<QAbstractButton>(name);
        box->click();
        if (!box->isChecked()) {
            std::fprintf(stderr, "window_driver: %s cannot be ticked\n", name);
            std::_Exit(99);
        }
    }
    control<QAbstractButton>("Kuld")->click();
    QTimer::singleShot(100, qApp, [] { tell("ready"); });
}

// The wiring check's walk, line after line at its shortest hold, until data bit 7 stands at 1;
// then the longest hold keeps it there.
void walkToTheLastDataBit() {
    lap()->findChild<QAction*>(QStringLiteral("MBPortCheck"))->trigger();
    control<QDoubleSpinBox>("BekotesIdo")->setValue(0.2);
    control<QAbstractButton>("BekotesIndit")->click();
    auto* watch = new QTimer(qApp);
    watch->setTimerType(Qt::PreciseTimer);
    QObject::connect(watch, &QTimer::timeout, [watch] {
        if (!control<QLabel>("BekotesAllapot")->text().contains(QStringLiteral("7. adatbit"))) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        control<QDoubleSpinBox>("BekotesIdo")->setValue(10.0);
        QTimer::singleShot(100, qApp, [] { tell("ready"); });
    });
    watch->start(2);
}

// Answers the question before an upload "Igen" once, and tells so; later boxes stay open.
void uploadAnswered() {
    showPage(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->button(QMessageBox::Yes) == nullptr) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        box->button(QMessageBox::Yes)->click();
        tell("answered");
    });
    timer->start(10);
    QTimer::singleShot(0, qApp, [] { control<QAbstractButton>("Letolt")->click(); });
}

// Turning to the page idles the link lines; the option is selected right after, as fast as a
// hand can.
void selectPhase() {
    showPage(2);
    control<QAbstractButton>("L_13")->click();
    afterBoard([] { tell("sent"); });
}

void quitAnsweringNo() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        QAbstractButton* button = box->button(QMessageBox::No);
        (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
    });
    timer->start(10);
    QTimer::singleShot(0, qApp,
                       [] { lap()->findChild<QAction*>(QStringLiteral("MFkilepes"))->trigger(); });
}

void tellText(const char* word, const QString& text) {
    std::printf("%s %s\n", word,
                QString(text).replace(QLatin1Char('\n'), "\\n").toUtf8().constData());
    std::fflush(stdout);
}

void clickSpinUp() {
    auto* spin = control<QWidget>("FolLe_0");
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() / 4));
}

void exhaustDescriptors() {
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    tell("exhausted");
}

// Answers the save question "Igen" and cancels the file dialog that follows.
void quitCancellingTheDialog() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->reject();
        }
    });
    timer->start(10);
    QTimer::singleShot(0, qApp, [] { lap()->close(); });
}

void answerAndTellBoxes() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        std::printf(
            "box: %s\n",
            box->text().replace(QLatin1Char('\n'), QStringLiteral(" / ")).toUtf8().constData());
        std::fflush(stdout);
        QAbstractButton* button = box->button(QMessageBox::Yes);
        (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
    });
    timer->start(10);
}

QList<QMessageBox*> watchdogNotices() {
    QList<QMessageBox*> notices;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->objectName() == QStringLiteral("WatchdogNotice") &&
            box->isVisible()) {
            notices.push_back(box);
        }
    }
    return notices;
}

void tellNotices() {
    const QList<QMessageBox*> notices = watchdogNotices();
    if (notices.isEmpty()) {
        tell("notice 0");
        return;
    }
    QString text = notices.front()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
        .replace(QLatin1Char('\n'), QStringLiteral(" / "));
    std::printf("notice %lld %s\n", static_cast<long long>(notices.size()),
                text.toUtf8().constData());
    std::fflush(stdout);
}

// Return to the notice's default button, else to whatever has its focus: where the operator's
// key goes.
void pressEnterInTheNotice() {
    const QList<QMessageBox*> notices = watchdogNotices();
    if (notices.isEmpty()) {
        tell("entered none");
        return;
    }
    QMessageBox* box = notices.front();
    QWidget* target = box->defaultButton();
    if (target == nullptr) {
        target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    tell("entered");
}

// A click at the middle of `name` on the page "PC-Link", delivered as the window system delivers
// the operator's: a modal window blocks it. Then `word`, and whether a modal window was open.
void clickAsTheOperator(const char* name, const char* word) {
    showPage(2);
    auto* button = control<QWidget>(name);
    QWindow* window = button->window()->windowHandle();
    const bool blocked = QApplication::activeModalWidget() != nullptr &&
                         QApplication::activeModalWidget() != button->window();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      window->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    std::printf("%s%s\n", word, blocked ? " behind a modal window" : "");
    std::fflush(stdout);
}

void follow(const QByteArray& command) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (command == "caption") {
        tellText("caption", lap()->windowTitle());
    } else if (command == "box") {
        tellText("box", box != nullptr ? box->text() : QStringLiteral("none"));
    } else if (command == "close" && box != nullptr) {
        QAbstractButton* button = box->button(QMessageBox::No);
        (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
        tell("closed");
    } else if (command == "segv") {
        std::raise(SIGSEGV);
    } else if (command == "fatal") {
        qFatal("window_driver: fatal error on request");
    } else if (command == "go") {
        runSession();
    } else if (command.startsWith("lpt ")) {
        showPage(1);
        auto* LPT = control<QListWidget>("LPT");
        QListWidgetItem* item = LPT->item(command.mid(4).toInt());
        QTest::mouseClick(LPT->viewport(), Qt::LeftButton, {}, LPT->visualItemRect(item).center());
        afterBoard([] { tell("switched"); });
    } else if (command == "modify") {
        clickSpinUp();
        tell("modified");
    } else if (command == "exhaust") {
        exhaustDescriptors();
    } else if (command == "quit-cancel") {
        quitCancellingTheDialog();
    } else if (command == "upload") {
        uploadAnswered();
    } else if (command == "coil") {
        selectPhase();
    } else if (command == "quit") {
        quitAnsweringNo();
    } else if (command == "notice") {
        tellNotices();
    } else if (command == "enter") {
        pressEnterInTheNotice();
    } else if (command == "load") {
        clickAsTheOperator("TapFel", "loaded");
    } else if (command == "stop") {
        clickAsTheOperator("TapStop", "stopped");
    }
}

void listenToStandardInput() {
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        static QByteArray pending;
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            notifier->setEnabled(false);
            return;
        }
        pending.append(buffer, count);
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            follow(pending.left(end));
            pending.remove(0, end + 1);
        }
    });
}

void drive(const QByteArray& state) {
    listenToStandardInput();
    if (state == "idle" || state == "session") {
        tell("ready");
    } else if (state == "unsaved") {
        auto* spin = control<QWidget>("FolLe_0");
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() / 4));
        tell("ready");
    } else if (state == "jog") {
        holdJog();
        QTimer::singleShot(200, qApp, [] { tell("ready"); });
    } else if (state == "zjog") {
        jogBriefly("Mozg_4");
    } else if (state == "yjog") {
        jogBriefly("Mozg_2");
    } else if (state == "direct") {
        tickAndSend();
    } else if (state == "walk") {
        walkToTheLastDataBit();
    } else if (state == "load") {
        showPage(2);
        control<QAbstractButton>("TulH")->setChecked(true);
        control<QAbstractButton>("Teh200")->setChecked(true);
        stepLoad(12);
    } else if (state == "recover") {
        tell("ready");
    } else if (state == "upload") {
        upload([] { tell("ready"); });
    } else {
        std::fprintf(stderr, "window_driver: unknown state %s\n", state.constData());
        std::_Exit(99);
    }
}

void start() {
    const QByteArray state = qgetenv("QUELLAR_TEST_STATE");
    if (state.isEmpty()) {
        return;
    }
    // The offer of a recovery copy is open before the window is driven.
    if (state == "recover") {
        answerAndTellBoxes();
    }
    auto* wait = new QTimer(qApp);
    QObject::connect(wait, &QTimer::timeout, [wait, state] {
        // Exposed: the display has mapped it (a compositor has configured its surface), so
        // the window is on the screen and not only meant to be.
        if (lap() == nullptr || lap()->windowHandle() == nullptr ||
            !lap()->windowHandle()->isExposed()) {
            return;
        }
        wait->stop();
        wait->deleteLater();
        std::printf("shown %s\n", qPrintable(QGuiApplication::platformName()));
        drive(state);
    });
    wait->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
