#include "window/shell/desktop_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <memory>

namespace quellar::window::shell {

namespace {

QMessageBox::Icon toQt(window::form::MessageIcon icon) {
    switch (icon) {
        case form::MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case form::MessageIcon::Question:
            return QMessageBox::Question;
        case form::MessageIcon::Critical:
            return QMessageBox::Critical;
        case form::MessageIcon::Information:
            return QMessageBox::Information;
        case form::MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A question has no answer of its own for Escape or the title bar's close box: a stray key
// must not answer "Nem" to "save before quitting?". The operator picks a button.
class QuestionBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

QStringList nameFilters(const QString& filterList) {
    const QStringList parts = filterList.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        const QString& pattern = parts[i + 1];
        // "*.*" means every file; on Linux only "*" matches names without a dot.
        QString qtPattern = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
        qtPattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses that end the name.
        const QString shown = QStringLiteral(" (") + pattern + QLatin1Char(')');
        const QString base = name.endsWith(shown) ? name.chopped(shown.size()) : name;
        filters << base + QStringLiteral(" (") + qtPattern + QLatin1Char(')');
    }
    return filters;
}

QString defaultSuffix(const QString& filterList) {
    // The first entry names the kind of file asked for: "Setup File (*.pwm)|*.pwm|..." gives "pwm".
    const QString pattern = filterList.section(QLatin1Char('|'), 1, 1);
    const QString suffix = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char(';')) ? QString()
                                                                                  : suffix;
}

form::MessageAnswer DesktopDialogs::message(const form::MessageRequest& request) {
    const QString text = QString(request.text).replace("\r\n", "\n");
    const bool question = request.buttons == form::MessageButtons::YesNo;
    std::unique_ptr<QMessageBox> box =
        question ? std::make_unique<QuestionBox>(toQt(request.icon), request.title, text,
                                                 QMessageBox::Yes | QMessageBox::No, m_parent)
                 : std::make_unique<QMessageBox>(toQt(request.icon), request.title, text,
                                                 QMessageBox::Ok, m_parent);
    // File names and typed texts go into messages as they are; none of them is markup.
    box->setTextFormat(Qt::PlainText);
    const int answer = box->exec();
    if (!question) {
        return form::MessageAnswer::Ok;
    }
    return answer == QMessageBox::Yes ? form::MessageAnswer::Yes : form::MessageAnswer::No;
}

std::optional<QString> DesktopDialogs::fileName(const form::FileDialogRequest& request) {
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("Fileablak"));
    dialog.setNameFilters(nameFilters(request.filter));
    // The folder first: the proposed name is then selected in it.
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    dialog.selectFile(request.presetName);
    if (request.mode == form::FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The commands ask before replacing a file themselves, in the window's own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(defaultSuffix(request.filter));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void DesktopDialogs::beep() {
    QApplication::beep();
}

void DesktopDialogs::notice(const QString& name, const form::MessageRequest& request) {
    const QString text = QString(request.text).replace("\r\n", "\n");
    for (QWidget* open : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(open);
            box != nullptr && box->objectName() == name && box->isVisible()) {
            box->setText(text);
            return;
        }
    }
    auto* box = new QMessageBox(toQt(request.icon), request.title, text, QMessageBox::Ok, m_parent);
    box->setObjectName(name);
    box->setTextFormat(Qt::PlainText);
    // Beside the window, not in front of its input: a stop must still work while it is open.
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace quellar::window::shell
