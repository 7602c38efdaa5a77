/*
 * Opens the same bytes twice, once through openSetupFile and once through the real window, and
 * compares the results. A data row pairs a window from befores() with a file from files(). The
 * test prepares the window, takes its state, captions and stored figures, and hands them to the
 * core as the starting point. The window opens the file after that, because its open changes what
 * was taken. messagesAfter and editionLookOf cover what the operator sees beyond the state itself.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/diagnostics/special_functions.h"
#include "core/diagnostics/tuning_figures.h"
#include "core/params/edition.h"
#include "core/params/shown_figures.h"
#include "core/setupfile/failure.h"
#include "core/setupfile/open_state.h"
#include "core/setupfile/setup_reader.h"
#include "setup_files.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/params_editor.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::params::Edition;
using quellar::setupfile::OpenEnd;
using quellar::setupfile::SetupOpenResult;
using quellar::setupfile::SetupState;
using quellar::testing::fileOf;
using quellar::testing::SetupFolder;
using quellar::testing::startUpLines;
using quellar::testing::startUpWith;
using quellar::testing::WindowFixture;
using quellar::window::widgets::SpinButton;

namespace QTest {
// QCOMPARE calls this to print two states that differ and frees the result with delete[], which is
// why the text comes from qstrdup. Text and spin stand side by side because they may differ: a box
// of "91.4" over a spin at 91 prints as 91.4/91.
template <>
char* toString(const SetupState& s) {
    std::string shown;
    for (std::size_t i = 0; i < s.parameterTexts.size(); ++i) {
        shown += s.parameterTexts[i] + "/" + std::to_string(s.parameterSpins[i]) + " ";
    }
    shown += "F" + std::to_string(s.function) + " Ut " + s.utText + "/" +
             std::to_string(s.utfolle) + " Tures " + s.turesText + "/" +
             std::to_string(s.turesfolle) + " Verz " + s.verz + " FW " + s.firmwareVersion[0] +
             "." + s.firmwareVersion[1] + "." + s.firmwareVersion[2] + " egesz " +
             std::to_string(s.fullStep[0]) + std::to_string(s.fullStep[1]) +
             std::to_string(s.fullStep[2]) + (s.edition == Edition::Vorel ? " Vorel " : " Tamax ") +
             std::to_string(s.timeBase) + (s.modified ? " modified" : "");
    return qstrdup(shown.c_str());
}
}  // namespace QTest

namespace {

std::string text(const WindowFixture& window, const QString& name) {
    return window.textOf(name).toStdString();
}

int spin(const WindowFixture& window, const QString& name) {
    return window.control<SpinButton>(name)->value();
}

// What the window holds of a setup, in the core's terms.
SetupState stateOf(WindowFixture& window) {
    SetupState s;
    for (int i = 0; i < quellar::params::kValueCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const auto& page = window.lap().motorSetup();
        s.parameterTexts[slot] = page.valueBox[slot]->text().toStdString();
        s.parameterSpins[slot] = page.FolLe[slot]->value();
    }
    s.function = window.control<QComboBox>("Funkcio")->currentIndex();
    s.utText = text(window, "Ut");
    s.utfolle = spin(window, "Utfolle");
    s.turesText = text(window, "Tures");
    s.turesfolle = spin(window, "Turesfolle");
    s.verz = text(window, "Verz");
    for (std::size_t part = 0; part < s.firmwareVersion.size(); ++part) {
        s.firmwareVersion[part] = window.state().firmwareVersion[part].toStdString();
    }
    // The names follow the axis order of fullStep; in another order one axis would be compared
    // with the switch of another.
    const char* switches[] = {"Xegesz", "Yegesz", "Zegesz"};
    for (std::size_t axis = 0; axis < s.fullStep.size(); ++axis) {
        s.fullStep[axis] = window.control<QCheckBox>(switches[axis])->isChecked();
    }
    s.edition = window.action("MBKVorel")->isChecked() ? Edition::Vorel : Edition::Tamax;
    s.timeBase = window.state().timeBase;
    s.modified = window.state().modified;
    return s;
}

quellar::params::ShownCaptions captionsOf(const WindowFixture& window) {
    quellar::params::ShownCaptions shown;
    const char* holds[] = {"Xttarto", "Yttarto", "Zttarto"};
    for (int axis = 0; axis < quellar::params::kAxisCount; ++axis) {
        // Hold, peak and limit caption of one axis; for axis 1 these are Yttarto, Csucsf_1 and
        // Nhatar_1.
        shown[static_cast<std::size_t>(axis)] = {
            text(window, holds[axis]),
            text(window, QStringLiteral("Csucsf_%1").arg(axis)),
            text(window, QStringLiteral("Nhatar_%1").arg(axis)),
        };
    }
    return shown;
}

// The edition's look: what applying an edition changes besides the state.
QStringList editionLookOf(const WindowFixture& window) {
    // Four places in a fixed order, with an empty string for a disabled control. The expected list
    // at the end of the test is built in the same order.
    return {window.textOf("Cim"), window.textOf("lepes"),
            window.control<QPushButton>("Letolt")->isEnabled() ? "Letolt" : "",
            window.control<QLabel>("Verz")->isEnabled() ? "Verz" : ""};
}

// The messages the operator sees while the file opens, in their order.
QStringList messagesAfter(const SetupOpenResult& opened, const SetupState& before) {
    // Rebuilds the messages from the core's result, the one about the function first; with no
    // function cleared and no failure the list stays empty. The state passed in is the one ahead
    // of the open, since the wording depends on the edition the window had then, not on the
    // file's. The failure is dereferenced under OpenEnd::Failed alone.
    QStringList messages;
    if (opened.functionCleared) {
        const std::string_view entry =
            quellar::diagnostics::funkcioEntries[quellar::diagnostics::funkcioTamaxOnly];
        // Under Vorel already the click rule refuses it; under Tamax applying Vorel drops it.
        messages << QString::fromStdString(
            before.edition == Edition::Vorel
                ? quellar::diagnostics::functionRefusedMessage(entry)
                : quellar::diagnostics::functionForbiddenMessage(entry));
    }
    if (opened.end == OpenEnd::Failed) {
        messages << QString::fromStdString(quellar::setupfile::fileErrorMessage(*opened.failure));
    }
    return messages;
}

struct Before {
    const char* name;
    std::function<void(WindowFixture&)> prepare;
};

// Windows as the operator may have left them before opening.
std::vector<Before> befores() {
    return {
        {"start-up", [](WindowFixture&) {}},
        {"Vorel, modified",
         [](WindowFixture& w) {
             w.lap().params().edition().MBKVorel_Click();
             w.state().modified = true;
         }},
        {"spins moved, function 5",
         [](WindowFixture& w) {
             w.control<SpinButton>("FolLe_0")->setValue(12);
             w.control<SpinButton>("FolLe_10")->setValue(30);
             w.control<QComboBox>("Funkcio")->setCurrentIndex(5);
             w.control<QLineEdit>("Ut")->setText("12abc");
             w.control<QCheckBox>("Yegesz")->setChecked(true);
         }},
        {"older Tamax, function 3",
         [](WindowFixture& w) {
             // Reaches Tamax by way of Vorel, so the open starts from what the two clicks leave
             // behind and not from the start-up state of the first case.
             w.lap().params().edition().MBKVorel_Click();
             w.lap().params().edition().MBKTamax_Click();
             w.control<QComboBox>("Funkcio")->setCurrentIndex(3);
             w.control<QLineEdit>("Tures")->setText("1.6");
         }},
    };
}

// Files whose lines reach every rule of opening: moved and unmoved spins, refused values,
// the limits of the tuning texts, function 5 under both editions, short and overlong files.
std::vector<QByteArray> files() {
    const QList<QList<std::pair<int, QByteArray>>> variants{
        {},
        {{1, "12.4"}, {10, "24.4"}, {11, "30"}},
        {{1, "100"}, {2, "91.4"}, {7, "40"}, {8, "0"}},
        {{4, "&HFF"}, {5, "255.5"}},
        {{6, "1E+400"}},
        {{13, " 5"}, {17, " 2"}},
        {{13, " 5"}, {17, " 4"}},
        {{13, " 5"}, {17, " 2"}, {19, "1D999"}},
        {{13, "3.6"}, {14, "12abc"}, {15, "1.6"}, {17, " 3"}},
        {{13, "-1"}},
        {{13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""}, {20, ""}},
        {{14, "99999"}, {15, "300"}, {16, "V3.1.7"}, {17, "abc"}, {21, "E"}, {22, "Ek"}},
        {{14, "0"}, {15, "-5"}, {20, "E"}},
        {{14, "1E+400"}, {15, "abc"}},
        {{12, "255"}, {9, "1"}, {3, "\"7,5\""}},
        {{13, " 1, 4"}},
        {{18, "2.50"}, {19, "-1"}},
    };
    std::vector<QByteArray> all;
    for (const auto& changes : variants) {
        // Splitting leaves an empty piece after a final line feed; mid() drops it, along with
        // anything past kLineCount lines.
        const QList<QByteArray> lines =
            startUpWith(changes).split('\n').mid(0, quellar::setupfile::kLineCount);
        // Every length from the empty file to the whole one.
        for (qsizetype count = 0; count <= lines.size(); ++count) {
            // Kept lines get their line feed back, so a short file ends at a line boundary. A
            // variant of 22 lines gives 23 files, from 0 lines to 22.
            QByteArray bytes;
            for (qsizetype i = 0; i < count; ++i) {
                bytes += lines[i] + '\n';
            }
            all.push_back(bytes);
        }
    }
    // A whole file followed by 2 << 20, that is 2,097,152, bytes of x, so both ways of opening
    // meet a file far longer than its lines need.
    all.push_back(startUpWith({{1, "100"}}) + QByteArray(2 << 20, 'x'));
    const QDir corpus(QStringLiteral(QUELLAR_SETUPFILE_CORPUS));
    // Sorted by name, so a file number in a row's name means the same file on every run while the
    // corpus is unchanged.
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            // QVERIFY returns without a value and cannot be used in a function that returns a
            // vector. qFatal ends the whole run, so an unreadable file is not passed over in
            // silence.
            qFatal("cannot read the corpus file %s", qPrintable(name));
        }
        all.push_back(file.readAll());
    }
    return all;
}

}  // namespace

// The window opens a setup file through the core: on the same files from the same windows,
// every control, the nine captions with their stored figures, the edition's look and the
// messages show what the core's open gives.
class OpenPathsTest : public QObject {
    Q_OBJECT

  private slots:
    void windowShowsWhatTheCoreOpens_data();
    void windowShowsWhatTheCoreOpens();
};

void OpenPathsTest::windowShowsWhatTheCoreOpens_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("bytes");
    const std::vector<QByteArray> all = files();
    for (std::size_t b = 0; b < befores().size(); ++b) {
        for (std::size_t f = 0; f < all.size(); ++f) {
            // The number is the place in files(). With 22 lines to a variant, file 24 is the
            // second variant (24 = 23 + 1) cut to its first line.
            QTest::addRow("%s, file %zu", befores()[b].name, f) << static_cast<int>(b) << all[f];
        }
    }
}

void OpenPathsTest::windowShowsWhatTheCoreOpens() {
    QFETCH(int, before);
    QFETCH(QByteArray, bytes);
    SetupFolder folder;
    const QString path = folder.write("set.pwm", bytes);
    WindowFixture window;
    befores()[static_cast<std::size_t>(before)].prepare(window);
    // Preparing the window may already have raised messages; those of the open alone are compared
    // below.
    window.dialogs.messages.clear();
    const SetupState was = stateOf(window);
    const QStringList lookBefore = editionLookOf(window);
    const std::string spm = text(window, "Spm");
    const quellar::window::form::SharedState keptBefore = window.state();

    quellar::params::ShownFigures shownBefore;
    const quellar::params::ShownCaptions captionsBefore = captionsOf(window);
    for (std::size_t axis = 0; axis < shownBefore.size(); ++axis) {
        // The stored figures go to the core together with the captions as they are shown, because
        // an open that stops part-way can leave some of both standing.
        shownBefore[axis] = {keptBefore.holdPeriod[axis], keptBefore.peakRate[axis],
                             keptBefore.limitRate[axis], captionsBefore[axis]};
    }

    // The size is passed along with the pointer, so a null byte inside a file does not end the
    // text early.
    const SetupOpenResult opened = quellar::setupfile::openSetupFile(
        quellar::setupfile::readSetupFile(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
        was, shownBefore);
    quellar::testing::open(window, path);

    QCOMPARE(stateOf(window), opened.state);
    QCOMPARE(captionsOf(window), quellar::params::captionsOf(opened.figures));
    const quellar::window::form::SharedState& kept = window.state();
    for (std::size_t axis = 0; axis < kept.holdPeriod.size(); ++axis) {
        QCOMPARE(kept.holdPeriod[axis], opened.figures[axis].holdPeriod);
        QCOMPARE(kept.peakRate[axis], opened.figures[axis].peakRate);
        QCOMPARE(kept.limitRate[axis], opened.figures[axis].limitRate);
    }
    // The path length also depends on Spm, which stateOf does not collect; its text was read
    // before the open.
    QCOMPARE(text(window, "Uthossz"),
             quellar::diagnostics::pathLengthCaption(opened.state.utText, spm));
    QStringList messages;
    for (const auto& message : window.dialogs.messages) {
        messages << message.text;
    }
    QCOMPARE(messages, messagesAfter(opened, was));
    // Checks the core's own fields against the window, without messagesAfter between them: the
    // window is silent exactly when the core reports neither a function message nor a failure.
    QCOMPARE(messages.isEmpty(), opened.functionMessage.empty() && !opened.failure);
    if (opened.functionCleared) {
        QCOMPARE(messages.front(), QString::fromStdString(opened.functionMessage));
    }
    // The edition takes effect once the whole file has been read. After a failed or short file the
    // look must be the one from before, even where parameter lines already read have changed boxes
    // and spins.
    if (opened.end == OpenEnd::Complete) {
        const bool vorel = opened.state.edition == Edition::Vorel;
        QCOMPARE(editionLookOf(window),
                 (QStringList{
                     QString::fromStdString(
                         quellar::params::cimCaption(opened.state.edition, opened.state.timeBase)),
                     QString::fromStdString(quellar::params::lepesCaption(opened.state.edition)),
                     vorel ? "" : "Letolt", vorel ? "Verz" : ""}));
    } else {
        QCOMPARE(editionLookOf(window), lookBefore);
    }
}

QTEST_MAIN(OpenPathsTest)
#include "open_paths_test.moc"
