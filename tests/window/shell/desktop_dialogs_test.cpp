#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "window/shell/desktop_dialogs.h"

using quellar::window::form::FileDialogRequest;
using quellar::window::form::MessageAnswer;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::shell::defaultSuffix;
using quellar::window::shell::DesktopDialogs;
using quellar::window::shell::nameFilters;

// The real desktop dialogs: the file commands give their filters as "Name|pattern|...", which
// become Qt's name filters and the extension a name typed without one gets; messages show their
// text as written.
class DesktopDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void filtersAndSuffix_data();
    void filtersAndSuffix();
    void messageShowsItsTextAsWritten();
    void questionIgnoresEscapeAndTheCloseBox_data();
    void questionIgnoresEscapeAndTheCloseBox();
    void okBoxClosesOnEscape();
    void fileDialogIsFileablak();
    void fileDialogStartsInTheFolderAsked();
};

void DesktopDialogsTest::filtersAndSuffix_data() {
    QTest::addColumn<QString>("filterList");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("setup files") << QStringLiteral("Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*")
                                 << QStringList{QStringLiteral("Setup File (*.pwm)"),
                                                QStringLiteral("Minden File (*)")}
                                 << QStringLiteral("pwm");
    QTest::newRow("trace") << QStringLiteral("VCD (*.vcd)|*.vcd")
                           << QStringList{QStringLiteral("VCD (*.vcd)")} << QStringLiteral("vcd");
    QTest::newRow("all files first") << QStringLiteral("Minden File (*.*)|*.*")
                                     << QStringList{QStringLiteral("Minden File (*)")} << QString();
    QTest::newRow("two patterns") << QStringLiteral("Képek|*.png;*.svg")
                                  << QStringList{QStringLiteral("Képek (*.png *.svg)")}
                                  << QString();
    QTest::newRow("name without pattern")
        << QStringLiteral("Setup File (*.pwm)") << QStringList{} << QString();
}

void DesktopDialogsTest::filtersAndSuffix() {
    QFETCH(QString, filterList);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);

    QCOMPARE(nameFilters(filterList), filters);
    QCOMPARE(defaultSuffix(filterList), suffix);
}

void DesktopDialogsTest::messageShowsItsTextAsWritten() {
    // A file name that looks like markup must reach the operator as it is.
    const QString text = QStringLiteral("'a<b>c.pwm' már létezik!\r\nFelülírjam?");
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            format = box->textFormat();
            shown = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    DesktopDialogs dialogs;
    dialogs.message({.icon = MessageIcon::Exclamation,
                     .buttons = MessageButtons::YesNo,
                     .title = QStringLiteral("Quellar"),
                     .text = text});
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, QStringLiteral("'a<b>c.pwm' már létezik!\nFelülírjam?"));
}

void DesktopDialogsTest::questionIgnoresEscapeAndTheCloseBox_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("then Igen") << int(QMessageBox::Yes) << int(MessageAnswer::Yes);
    QTest::newRow("then Nem") << int(QMessageBox::No) << int(MessageAnswer::No);
}

// "Nem mentette a beállításokat!" and every other question: a stray Escape, or the title bar's
// close box, must not answer it. Only a button does.
void DesktopDialogsTest::questionIgnoresEscapeAndTheCloseBox() {
    QFETCH(int, button);
    QFETCH(int, answer);
    bool openAfterEscape = false;
    bool openAfterClose = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Escape);
        openAfterEscape = box->isVisible();
        box->close();
        openAfterClose = box->isVisible();
        box->button(QMessageBox::StandardButton(button))->click();
    });
    DesktopDialogs dialogs;
    const MessageAnswer given = dialogs.message({.icon = MessageIcon::Question,
                                                 .buttons = MessageButtons::YesNo,
                                                 .title = QStringLiteral("Quellar"),
                                                 .text = QStringLiteral("Nem mentette?")});
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterClose);
    QCOMPARE(int(given), answer);
}

// A message with only "OK" is answered by Escape as before: there is nothing to decide.
void DesktopDialogsTest::okBoxClosesOnEscape() {
    bool closed = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTest::keyClick(box, Qt::Key_Escape);
            closed = !box->isVisible();
        }
    });
    DesktopDialogs dialogs;
    QCOMPARE(dialogs.message({.icon = MessageIcon::Exclamation,
                              .buttons = MessageButtons::Ok,
                              .title = QStringLiteral("Quellar"),
                              .text = QStringLiteral("Kész.")}),
             MessageAnswer::Ok);
    QVERIFY(closed);
}

// The file dialog carries its form name, so that scripts and screen readers find it.
void DesktopDialogsTest::fileDialogIsFileablak() {
    QString name;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            name = dialog->objectName();
            dialog->reject();
        }
    });
    DesktopDialogs dialogs;
    const auto chosen = dialogs.fileName({.mode = FileDialogRequest::Mode::Open,
                                          .filter = QStringLiteral("Setup File (*.pwm)|*.pwm"),
                                          .presetName = QStringLiteral("Modositott.pwm")});
    QCOMPARE(name, QStringLiteral("Fileablak"));
    QVERIFY(!chosen);
}

// The dialog opens in the folder the command asks for, with the proposed name selected in it:
// accepting at once gives that name in that folder.
void DesktopDialogsTest::fileDialogStartsInTheFolderAsked() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shownFolder = dialog->directory().absolutePath();
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    DesktopDialogs dialogs;
    const auto chosen = dialogs.fileName({.mode = FileDialogRequest::Mode::Save,
                                          .filter = QStringLiteral("Setup File (*.pwm)|*.pwm"),
                                          .presetName = QStringLiteral("Modositott.pwm"),
                                          .folder = folder.path()});
    QCOMPARE(shownFolder, folder.path());
    QVERIFY(chosen);
    QCOMPARE(*chosen, QDir(folder.path()).filePath(QStringLiteral("Modositott.pwm")));
}

QTEST_MAIN(DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
