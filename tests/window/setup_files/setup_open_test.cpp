#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "core/params/figures.h"
#include "injected_faults.h"
#include "setup_files.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/params_editor.h"
#include "window/setup_files/setup_file_commands.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::fileOf;
using quellar::testing::open;
using quellar::testing::save;
using quellar::testing::SetupFolder;
using quellar::testing::startUpLines;
using quellar::testing::startUpWith;
using quellar::testing::WindowFixture;
using quellar::window::form::FileDialogRequest;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::setup_files::FileCommandEnd;
using quellar::window::widgets::SpinButton;

namespace {

using Changes = QList<std::pair<int, QByteArray>>;

const QString kForcedPulseWatch = QStringLiteral("Forszírozott Impulzus figyelés");

// Everything of the window that a setup file reaches or that follows from it, by control name.
std::map<QString, QString> snapshot(WindowFixture& window) {
    std::map<QString, QString> shown;
    const auto text = [&](const QString& name) { shown[name] = window.textOf(name); };
    const auto spin = [&](const QString& name) {
        shown[name] = QString::number(window.control<SpinButton>(name)->value());
    };
    const QStringList boxes{"TF_0", "TF_1", "TF_2", "T1_3", "T1_4",  "T1_5",
                            "T2_6", "T2_7", "T2_8", "T3_9", "T3_10", "T3_11"};
    for (int i = 0; i < boxes.size(); ++i) {
        text(boxes[i]);
        spin(QStringLiteral("FolLe_%1").arg(i));
    }
    for (const char* name :
         {"Ut", "Tures", "Spm", "Uthossz", "Verz", "Cim", "lepes", "Xttarto", "Yttarto", "Zttarto",
          "Csucsf_0", "Csucsf_1", "Csucsf_2", "Nhatar_0", "Nhatar_1", "Nhatar_2"}) {
        text(name);
    }
    spin("Utfolle");
    spin("Turesfolle");
    shown["Funkcio"] = QString::number(window.control<QComboBox>("Funkcio")->currentIndex());
    for (const char* name : {"Xegesz", "Yegesz", "Zegesz"}) {
        shown[name] = window.control<QCheckBox>(name)->isChecked() ? "E" : "F";
    }
    for (const char* name : {"MBKVorel", "MBKTamax"}) {
        shown[name] = window.action(name)->isChecked() ? "checked" : "";
    }
    shown["Letolt"] = window.control<QPushButton>("Letolt")->isEnabled() ? "enabled" : "";
    shown["Verz enabled"] = window.control<QLabel>("Verz")->isEnabled() ? "enabled" : "";
    shown["Label15 enabled"] = window.control<QLabel>("Label15")->isEnabled() ? "enabled" : "";
    const auto& state = window.lap().state();
    shown["TimeBase"] = QString::number(state.timeBase);
    shown["FirmwareVersion"] =
        state.firmwareVersion[0] + "." + state.firmwareVersion[1] + "." + state.firmwareVersion[2];
    return shown;
}

}  // namespace

Q_DECLARE_METATYPE(Changes)

class SetupOpenTest : public QObject {
    Q_OBJECT

  private slots:
    void saveAndOpenRestoreEveryControl();
    void dialogAndCaption();
    void cancelChangesNothing();
    void missingFile();
    void edition_data();
    void edition();
    void parameterWithFraction_data();
    void parameterWithFraction();
    void values_data();
    void values();
    void shortFileKeepsEditionAndFlag();
    void t2TextFromAFileRedrawsTheHoldCaptions();
    void linesAfterTheLastAreNeverRead();
    void failures_data();
    void failures();
    void folderIsDriveProblem();
    void readErrorChangesNothing_data();
    void readErrorChangesNothing();
    void megabyteBoundary_data();
    void megabyteBoundary();
    void forcedPulseWatch_data();
    void forcedPulseWatch();
    void centralEuropeanTextReadBack();
};

// A setup changed in many places, saved and opened in a window fresh from start-up, shows the
// same in every control; a complete open leaves the set unmodified.
void SetupOpenTest::saveAndOpenRestoreEveryControl() {
    SetupFolder folder;
    WindowFixture saved;
    saved.click("FolLe_0", quellar::testing::Arrow::Up);
    saved.click("FolLe_4", quellar::testing::Arrow::Down);
    saved.click("FolLe_7", quellar::testing::Arrow::Up);
    saved.control<QComboBox>("Funkcio")->setCurrentIndex(3);
    saved.control<QLineEdit>("Ut")->setText("2500");
    saved.control<QLineEdit>("Tures")->setText("17");
    saved.control<QCheckBox>("Xegesz")->setChecked(true);
    saved.control<QCheckBox>("Zegesz")->setChecked(true);
    save(saved, folder.path("gep.pwm"));

    WindowFixture opened;
    opened.state().modified = true;
    open(opened, folder.path("gep.pwm"));

    QCOMPARE(snapshot(opened), snapshot(saved));
    QVERIFY(!opened.state().modified);
    QVERIFY(opened.dialogs.messages.empty());
}

void SetupOpenTest::dialogAndCaption() {
    SetupFolder folder;
    const QString path = folder.write("start.pwm", fileOf(startUpLines()));
    WindowFixture window;

    open(window, path);
    open(window, path);

    QCOMPARE(window.lap().windowTitle(), QString("Vorel CNC Quellar V2.2.0  (start.pwm)"));
    QCOMPARE(window.dialogs.fileDialogs.size(), std::size_t{2});
    for (const FileDialogRequest& request : window.dialogs.fileDialogs) {
        QCOMPARE(request.mode, FileDialogRequest::Mode::Open);
        QCOMPARE(request.filter, QString("Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*"));
        QCOMPARE(request.presetName, QString("Modositott.pwm"));
    }
}

void SetupOpenTest::cancelChangesNothing() {
    WindowFixture window;
    window.state().modified = true;
    const auto before = snapshot(window);
    const QString caption = window.lap().windowTitle();

    window.dialogs.chooseFile(std::nullopt);
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::Cancelled);

    QCOMPARE(snapshot(window), before);
    QCOMPARE(window.lap().windowTitle(), caption);
    QVERIFY(window.dialogs.messages.empty());
    QVERIFY(window.state().modified);
}

void SetupOpenTest::missingFile() {
    SetupFolder folder;
    WindowFixture window;
    const auto before = snapshot(window);
    const QString caption = window.lap().windowTitle();

    window.dialogs.chooseFile(folder.path("nincs.pwm"));
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::Declined);

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    const auto& message = window.dialogs.messages.front();
    QCOMPARE(message.text, QString("'nincs.pwm' nem létezik!\r\nAdjon meg létező File nevet!"));
    QCOMPARE(message.icon, MessageIcon::Critical);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, quellar::window::form::kApplicationTitle);
    QCOMPARE(snapshot(window), before);
    QCOMPARE(window.lap().windowTitle(), caption);
}

void SetupOpenTest::edition_data() {
    QTest::addColumn<QByteArray>("major");
    QTest::addColumn<bool>("vorel");
    QTest::addColumn<double>("timeBase");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("firmware");

    QTest::newRow("3: older Tamax")
        << QByteArray(" 3") << false << 0.0001 << "Gerjesztés: Natív PWM (10 kHz)"
        << "3.0.3";
    QTest::newRow("4: Tamax") << QByteArray(" 4") << false << 0.000033
                              << "Gerjesztés: Natív PWM (30.30 kHz)"
                              << "4.0.3";
    QTest::newRow("2: Vorel") << QByteArray(" 2") << true << 0.0001
                              << "Gerjesztés: Hibrid PWM (10 kHz)"
                              << "2.0.3";
    QTest::newRow("0: Vorel") << QByteArray(" 0") << true << 0.0001
                              << "Gerjesztés: Hibrid PWM (10 kHz)"
                              << "0.0.3";
    QTest::newRow("no number: Vorel")
        << QByteArray("abc") << true << 0.0001 << "Gerjesztés: Hibrid PWM (10 kHz)"
        << "0.0.3";
}

// The edition follows the firmware major number of line 17; the version text of line 16 stays
// as the file has it.
void SetupOpenTest::edition() {
    QFETCH(QByteArray, major);
    QFETCH(bool, vorel);
    QFETCH(double, timeBase);
    QFETCH(QString, cim);
    QFETCH(QString, firmware);
    SetupFolder folder;
    const QString path = folder.write("ed.pwm", startUpWith({{16, "V3.1.7"}, {17, major}}));
    WindowFixture window;

    open(window, path);

    const auto shown = snapshot(window);
    QCOMPARE(shown.at("MBKVorel"), QString(vorel ? "checked" : ""));
    QCOMPARE(shown.at("MBKTamax"), QString(vorel ? "" : "checked"));
    QCOMPARE(window.state().timeBase, timeBase);
    QCOMPARE(shown.at("Cim"), cim);
    QCOMPARE(shown.at("FirmwareVersion"), firmware);
    QCOMPARE(shown.at("Letolt"), QString(vorel ? "" : "enabled"));
    QCOMPARE(shown.at("Verz enabled"), QString(vorel ? "enabled" : ""));
    QCOMPARE(shown.at("Label15 enabled"), QString(vorel ? "enabled" : ""));
    QCOMPARE(shown.at("Verz"), QString("V3.1.7"));
    QCOMPARE(shown.at("Csucsf_0"), QString::fromStdString(quellar::params::rateCaption(
                                       quellar::params::peakRate(91, timeBase, vorel))));
    QVERIFY(!window.state().modified);
    QVERIFY(window.dialogs.messages.empty());
}

void SetupOpenTest::parameterWithFraction_data() {
    QTest::addColumn<int>("spinBefore");
    QTest::addColumn<QString>("text");

    QTest::newRow("spin held another value") << 91 << "12";
    QTest::newRow("spin held 12") << 12 << "12.4";
}

// "12.4" moves FolLe_0 to 12, whose change rewrites TF_0; when the spin already holds 12 the
// text stays and the figures are made from 12.4.
void SetupOpenTest::parameterWithFraction() {
    QFETCH(int, spinBefore);
    QFETCH(QString, text);
    SetupFolder folder;
    const QString path = folder.write("tort.pwm", startUpWith({{1, "12.4"}}));
    WindowFixture window;
    window.control<SpinButton>("FolLe_0")->setValue(spinBefore);

    open(window, path);

    QCOMPARE(window.control<SpinButton>("FolLe_0")->value(), 12);
    QCOMPARE(window.textOf("TF_0"), text);
    QCOMPARE(window.textOf("Csucsf_0"),
             QString::fromStdString(quellar::params::rateCaption(
                 quellar::params::peakRate(text.toDouble(), 0.000033, false))));
}

void SetupOpenTest::values_data() {
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    QTest::newRow("small e unchecks") << Changes{{20, "e"}} << "Xegesz"
                                      << "F";
    QTest::newRow("capital E checks") << Changes{{21, "E"}} << "Yegesz"
                                      << "E";
    QTest::newRow("E with more unchecks") << Changes{{22, "Ek"}} << "Zegesz"
                                          << "F";
    QTest::newRow("function, whole number") << Changes{{13, " 2.6"}} << "Funkcio"
                                            << "3";
    QTest::newRow("Ut above its limit") << Changes{{14, "99999"}} << "Utfolle"
                                        << "65535";
    QTest::newRow("empty Ut") << Changes{{14, ""}} << "Ut"
                              << "1";
    QTest::newRow("empty Tures") << Changes{{15, ""}} << "Turesfolle"
                                 << "0";
    QTest::newRow("empty Verz") << Changes{{16, ""}} << "Verz"
                                << "";
    QTest::newRow("quoted Ut with comma") << Changes{{14, "\"1000,5\""}} << "Ut"
                                          << "1000,5";
    // A comma ends a field: the values after it move up by one line.
    QTest::newRow("second field of a line") << Changes{{13, " 1, 4"}} << "Ut"
                                            << "4";
    QTest::newRow("blanks before Tures") << Changes{{15, "   9"}} << "Tures"
                                         << "9";
}

// The field rules of the reader and the rule of each control, on a file that is complete.
void SetupOpenTest::values() {
    QFETCH(Changes, changes);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    SetupFolder folder;
    const QString path = folder.write("ertek.pwm", startUpWith(changes));
    WindowFixture window;
    window.control<QCheckBox>("Xegesz")->setChecked(true);

    window.dialogs.chooseFile(path);
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::Done);

    QCOMPARE(snapshot(window).at(control), shown);
    QVERIFY(window.dialogs.messages.empty());
}

// A file that ends early applies what it has, without a message; the edition, its time base and
// the modified flag stay as they were.
void SetupOpenTest::shortFileKeepsEditionAndFlag() {
    SetupFolder folder;
    QList<QByteArray> lines = startUpLines().mid(0, 16);
    lines[13] = "2000";
    lines[15] = "V1.0.0";
    const QString path = folder.write("rovid.pwm", fileOf(lines));
    WindowFixture window;
    window.lap().params().edition().MBKVorel_Click();
    window.state().modified = true;
    const auto before = snapshot(window);

    window.dialogs.chooseFile(path);
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::EndedEarly);

    auto expected = before;
    expected["Ut"] = "2000";
    expected["Utfolle"] = "2000";
    expected["Uthossz"] = "25";
    expected["Verz"] = "V1.0.0";
    QCOMPARE(snapshot(window), expected);
    QVERIFY(window.state().modified);
    QVERIFY(window.dialogs.messages.empty());
}

// A T2 text that a file changes without moving its spin redraws the three hold captions from the
// kept hold periods and the T3 texts as they stand: here the "24.4" that an earlier short file
// left in Z's T3 box, which no recomputation has read yet.
void SetupOpenTest::t2TextFromAFileRedrawsTheHoldCaptions() {
    SetupFolder folder;
    QList<QByteArray> first = startUpLines().mid(0, 12);
    first[11] = "24.4";
    QList<QByteArray> second = startUpLines().mid(0, 7);
    second[6] = "24.0";
    const QString firstPath = folder.write("z_t3.pwm", fileOf(first));
    const QString secondPath = folder.write("x_t2.pwm", fileOf(second));
    WindowFixture window;

    open(window, firstPath);
    QCOMPARE(window.textOf("Zttarto"), QString("631.313 Hz (50%)"));
    open(window, secondPath);

    QCOMPARE(window.textOf("T2_6"), QString("24.0"));
    QCOMPARE(window.control<SpinButton>("FolLe_6")->value(), 24);
    QCOMPARE(window.textOf("Xttarto"), QString("631.313 Hz (50%)"));
    QCOMPARE(window.textOf("Yttarto"), QString("631.313 Hz (50%)"));
    QCOMPARE(window.textOf("Zttarto"), QString("631.313 Hz (50.8%)"));
    QVERIFY(!window.state().modified);
    QVERIFY(window.dialogs.messages.empty());
}

// After value 22 nothing is read: a tail that would be refused, or no text at all, changes
// nothing.
void SetupOpenTest::linesAfterTheLastAreNeverRead() {
    SetupFolder folder;
    QByteArray bytes = startUpWith({{1, "100"}});
    bytes += "300\r\n-1\r\n1E+400\r\n";
    bytes += QByteArray(3 << 20, '\0');
    const QString path = folder.write("hosszu.pwm", bytes);
    WindowFixture window;

    open(window, path);

    QCOMPARE(window.textOf("TF_0"), QString("100"));
    QVERIFY(window.dialogs.messages.empty());
    QVERIFY(!window.state().modified);
}

void SetupOpenTest::failures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");  // shows what the refused line left alone
    QTest::addColumn<QString>("shown");

    const QString refused = QStringLiteral("Eror in File funktions ! Error Code: 380");
    QTest::newRow("parameter above 255")
        << startUpWith({{1, "100"}, {5, "300"}}) << refused << "T1_4"
        << "244";
    QTest::newRow("parameter 0") << startUpWith({{1, "100"}, {5, "0"}}) << refused << "FolLe_4"
                                 << "244";
    QTest::newRow("empty parameter") << startUpWith({{1, "100"}, {5, ""}}) << refused << "T1_4"
                                     << "244";
    QTest::newRow("function -1") << startUpWith({{1, "100"}, {13, "-1"}}) << refused << "Funkcio"
                                 << "2";
    QTest::newRow("function 6") << startUpWith({{1, "100"}, {13, " 6"}, {14, "5"}}) << refused
                                << "Ut"
                                << "1000";
    QTest::newRow("number too large")
        << startUpWith({{1, "100"}, {2, "1E+400"}}) << "Eror in File funktions ! Error Code: 6"
        << "TF_1"
        << "91";
    QTest::newRow("firmware part too large") << startUpWith({{1, "100"}, {18, "1D999"}, {20, "E"}})
                                             << "Eror in File funktions ! Error Code: 6"
                                             << "Xegesz"
                                             << "F";
    QTest::newRow("no setup file")
        << "100\r\n" + QByteArray(2 << 20, 'x') << "Eror in File funktions ! Error Code: 321"
        << "TF_1"
        << "91";
}

// A failure stops the reading with its message: what came before it stays applied (line 1 is
// "100" in every case), the refused value and everything after it are not, and the edition is
// not applied.
void SetupOpenTest::failures() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    SetupFolder folder;
    const QString path = folder.write("hibas.pwm", bytes);
    WindowFixture window;
    window.lap().params().edition().MBKVorel_Click();
    window.control<QComboBox>("Funkcio")->setCurrentIndex(2);

    window.dialogs.chooseFile(path);
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::Failed);

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(window.dialogs.messages.front().text, message);
    QCOMPARE(window.dialogs.messages.front().icon, MessageIcon::None);
    QCOMPARE(window.dialogs.messages.front().buttons, MessageButtons::Ok);
    const auto after = snapshot(window);
    QCOMPARE(after.at("TF_0"), QString("100"));
    QCOMPARE(after.at(control), shown);
    QCOMPARE(after.at("MBKVorel"), QString("checked"));
    QCOMPARE(window.state().timeBase, 0.0001);
    QCOMPARE(window.lap().windowTitle(), QString("Vorel CNC Quellar V2.2.0  (hibas.pwm)"));
    // The window stays usable.
    window.click("FolLe_2", quellar::testing::Arrow::Up);
    QCOMPARE(window.textOf("TF_2"), QString("92"));
}

void SetupOpenTest::readErrorChangesNothing_data() {
    QTest::addColumn<std::size_t>("readBefore");  // the bytes that read before the medium fails
    QTest::addColumn<bool>("modified");

    QTest::newRow("at once") << std::size_t{0} << false;
    QTest::newRow("in the middle of 244") << std::size_t{15} << false;
    QTest::newRow("after twelve lines") << std::size_t{52} << true;
    QTest::newRow("before the last line end") << std::size_t{93} << false;
}

// The medium fails part way through the file: the operator is told, no control changes, and
// whether the set counts as modified stays as it was.
void SetupOpenTest::readErrorChangesNothing() {
    QFETCH(std::size_t, readBefore);
    QFETCH(bool, modified);
    SetupFolder folder;
    const QString path = folder.write("serult.pwm", startUpWith({{1, "100"}, {20, "E"}}));
    WindowFixture window;
    window.state().modified = modified;
    const auto before = snapshot(window);

    window.dialogs.chooseFile(path);
    const quellar::testing::InjectedFault fault({.call = quellar::testing::FaultyCall::Read,
                                                 .pathPart = "serult.pwm",
                                                 .afterBytes = readBefore});
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(), FileCommandEnd::Failed);

    QCOMPARE(fault.failures(), 1);
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(window.dialogs.messages.front().text,
             QString("Eror in File funktions ! Error Code: 57"));
    QCOMPARE(snapshot(window), before);
    QCOMPARE(window.state().modified, modified);
}

void SetupOpenTest::megabyteBoundary_data() {
    QTest::addColumn<std::size_t>("valueEnd");  // the bytes up to the end of the 22nd value
    QTest::addColumn<bool>("accepted");

    constexpr std::size_t kMiB = std::size_t{1} << 20;
    QTest::newRow("one byte before 1 MiB") << kMiB - 1 << true;
    QTest::newRow("at 1 MiB") << kMiB << true;
    QTest::newRow("one byte past 1 MiB") << kMiB + 1 << false;
}

// "More than 1 MiB before the 22nd value" is not a setup file; up to it, the line end after the
// value does not count.
void SetupOpenTest::megabyteBoundary() {
    QFETCH(std::size_t, valueEnd);
    QFETCH(bool, accepted);
    QList<QByteArray> lines = startUpLines();
    lines[0] = "100";
    lines.removeLast();
    QByteArray bytes = fileOf(lines);
    // Blanks before a field are skipped: they pad the file up to the last value, "E".
    bytes += QByteArray(static_cast<qsizetype>(valueEnd) - bytes.size() - 1, ' ') + "E\r\n";
    SetupFolder folder;
    const QString path = folder.write("nagy.pwm", bytes);
    WindowFixture window;

    window.dialogs.chooseFile(path);
    QCOMPARE(window.lap().setupFiles().MFSetNyit_Click(),
             accepted ? FileCommandEnd::Done : FileCommandEnd::Failed);

    if (accepted) {
        QVERIFY(window.dialogs.messages.empty());
        QVERIFY(window.control<QCheckBox>("Zegesz")->isChecked());
    } else {
        QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(window.dialogs.messages.front().text,
                 QString("Eror in File funktions ! Error Code: 321"));
        QVERIFY(!window.control<QCheckBox>("Zegesz")->isChecked());
    }
    QCOMPARE(window.textOf("TF_0"), QString("100"));
}

// A name that is there but no file (a folder) cannot be read the way the command needs.
void SetupOpenTest::folderIsDriveProblem() {
    SetupFolder folder;
    QVERIFY(QDir(folder.path("")).mkdir("mappa.pwm"));
    WindowFixture window;
    const auto before = snapshot(window);

    open(window, folder.path("mappa.pwm"));

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(window.dialogs.messages.front().text, QString("Drive Problem ! No Write in Drive."));
    QCOMPARE(window.dialogs.messages.front().icon, MessageIcon::None);
    QCOMPARE(snapshot(window), before);
    QCOMPARE(window.lap().windowTitle(), QString("Vorel CNC Quellar V2.2.0  (mappa.pwm)"));
}

void SetupOpenTest::forcedPulseWatch_data() {
    QTest::addColumn<bool>("vorelBefore");
    QTest::addColumn<QString>("message");

    // Tamax allows function 5 when line 13 is applied; applying Vorel then drops it.
    QTest::newRow("opened under Tamax")
        << false
        << "Tíltott funkció (" + kForcedPulseWatch +
               "), csak a Tamax Firmware-ben létezik!\r\nFunkció törölve.";
    // Under Vorel already the click rule refuses it when line 13 is applied.
    QTest::newRow("opened under Vorel")
        << true
        << "Ez a funkció (" + kForcedPulseWatch +
               ") csak a Tamax Firmware-ben létezik!\r\nFunkció törölve.";
}

// Function 5 in a Vorel file ends as "Kikapcsolva (ONLINE)" after exactly one message.
void SetupOpenTest::forcedPulseWatch() {
    QFETCH(bool, vorelBefore);
    QFETCH(QString, message);
    SetupFolder folder;
    const QString path = folder.write("vorel.pwm", startUpWith({{13, " 5"}, {17, " 2"}}));
    WindowFixture window;
    if (vorelBefore) {
        window.lap().params().edition().MBKVorel_Click();
    }

    open(window, path);

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(window.dialogs.messages.front().text, message);
    QCOMPARE(window.dialogs.messages.front().icon, MessageIcon::Exclamation);
    QCOMPARE(window.control<QComboBox>("Funkcio")->currentIndex(), 0);
    QVERIFY(window.action("MBKVorel")->isChecked());
}

void SetupOpenTest::centralEuropeanTextReadBack() {
    SetupFolder folder;
    const QString path = folder.write("ekezet.pwm", startUpWith({{14, "1000\xF5"}, {15, "1\xE9"}}));
    WindowFixture window;

    open(window, path);

    QCOMPARE(window.textOf("Ut"), QString("1000ő"));
    QCOMPARE(window.textOf("Tures"), QString("1é"));
}

QTEST_MAIN(SetupOpenTest)
#include "setup_open_test.moc"
