#include "app/desktop_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace quellar::window {

namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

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

MessageAnswer DesktopDialogs::message(const MessageSpec& request) {
    QMessageBox box(toQt(request.icon), request.title, QString(request.text).replace("\r\n", "\n"),
                    request.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                             : QMessageBox::Ok,
                    m_parent);
    // File names and typed texts go into messages as they are; none of them is markup.
    box.setTextFormat(Qt::PlainText);
    const int answer = box.exec();
    if (request.buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> DesktopDialogs::fileName(const FileDialogSpec& request) {
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("Fileablak"));
    dialog.setNameFilters(nameFilters(request.filter));
    dialog.selectFile(request.presetName);
    if (request.mode == FileDialogSpec::Mode::Save) {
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

}  // namespace quellar::window
