#include "setupfile/setup_file_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <string_view>

#include "app/environment.h"
#include "app/menu_bar.h"
#include "app/shared_state.h"
#include "params/params_editor.h"
#include "setupfile/failure.h"
#include "setupfile/open_state.h"
#include "setupfile/setup_reader.h"
#include "setupfile/setup_writer.h"

namespace quellar::window {

namespace {

const QString kFilter = QStringLiteral("Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*");
const QString kPresetName = QStringLiteral("Modositott.pwm");
const QString kSetupSuffix = QStringLiteral(".pwm");

QString titleOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString quoted(const QString& title) {
    return QLatin1Char('\'') + title + QLatin1Char('\'');
}

// A name typed without any extension gets the one of setup files, as operators expect of a
// save dialog; a name with an extension of its own is kept as typed.
QString withSetupSuffix(const QString& path) {
    // Only the file name is searched, so a dot in a folder name does not count: "v1.2/minta"
    // becomes "v1.2/minta.pwm", while "minta.txt" and even "minta." stay as typed.
    if (titleOf(path).contains(QLatin1Char('.'))) {
        return path;
    }
    return path + kSetupSuffix;
}

// One chunk per line, so that a failing medium stops the write between two lines.
std::vector<QByteArray> lineChunks(const std::string& bytes) {
    std::vector<QByteArray> chunks;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        chunks.emplace_back(bytes.data() + start, static_cast<qsizetype>(next - start));
        start = next;
    }
    return chunks;
}

}  // namespace

SetupFileCommands::SetupFileCommands(MotorSetupPage& page, const MenuBar& menus, SharedState& state,
                                     ParamsEditor& params,
                                     SpecialFunctionsBinding& specialFunctions, Dialogs& dialogs,
                                     QWidget& window, QString caption, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_applier(page, menus, state, params.edition(), params.figures(), specialFunctions),
      m_dialogs(dialogs),
      m_window(window),
      m_caption(std::move(caption)) {
    connect(menus.MFSetMent, &QAction::triggered, this, [this] { MFSetMent_Click(); });
    connect(menus.MFSetNyit, &QAction::triggered, this, [this] { MFSetNyit_Click(); });
}

FileCommandEnd SetupFileCommands::MFSetMent_Click() {
    const std::optional<QString> chosen = askFileName(FileDialogSpec::Mode::Save);
    if (!chosen) {
        return FileCommandEnd::Cancelled;
    }
    const QString path = withSetupSuffix(*chosen);
    if (QFileInfo::exists(path) &&
        !ask(quoted(titleOf(path)) + QStringLiteral(" már létezik!\r\nFelülírjam?"))) {
        return FileCommandEnd::Declined;
    }
    return writeFile(path);
}

FileCommandEnd SetupFileCommands::MFSetNyit_Click() {
    const std::optional<QString> chosen = askFileName(FileDialogSpec::Mode::Open);
    if (!chosen) {
        return FileCommandEnd::Cancelled;
    }
    const QString title = titleOf(*chosen);
    if (!QFileInfo::exists(*chosen)) {
        tell(QString::fromStdString(setupfile::missingFileMessage(title.toStdString())),
             MessageIcon::Critical);
        return FileCommandEnd::Declined;
    }
    m_window.setWindowTitle(m_caption + QStringLiteral("  (") + title + QLatin1Char(')'));
    return readFile(*chosen);
}

std::optional<QString> SetupFileCommands::askFileName(FileDialogSpec::Mode mode) {
    // The name is proposed afresh every time: no folder or name is remembered between commands.
    std::optional<QString> chosen =
        m_dialogs.fileName({.mode = mode, .filter = kFilter, .presetName = kPresetName});
    if (chosen && chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

setupfile::SetupLines SetupFileCommands::currentLines() const {
    return setupfile::linesOf(m_applier.current());
}

FileCommandEnd SetupFileCommands::writeFile(const QString& path) {
    switch (writeReplacing(path, lineChunks(setupfile::writeSetupFile(currentLines())),
                           m_makeSaveFile)) {
        case WriteEnd::Written:
            m_state.modified = false;
            return FileCommandEnd::Done;
        case WriteEnd::NotWritable:
            tell(QString::fromUtf8(setupfile::kDriveProblemMessage));
            return FileCommandEnd::Failed;
        case WriteEnd::DeviceError:
            break;
    }
    tell(QString::fromStdString(setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError)));
    return FileCommandEnd::Failed;
}

FileCommandEnd SetupFileCommands::readFile(const QString& path) {
    QFile file(path);
    // Only a plain file is read: a folder cannot be, and a pipe or a device could keep the
    // window waiting or feed it without end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        tell(QString::fromUtf8(setupfile::kDriveProblemMessage));
        return FileCommandEnd::Failed;
    }
    // One byte past the limit tells a file that is no setup file.
    const QByteArray bytes = file.read(static_cast<qint64>(setupfile::kMaxSetupFileBytes) + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        tell(QString::fromStdString(
            setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError)));
        return FileCommandEnd::Failed;
    }
    const setupfile::ReadResult read = setupfile::readSetupFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    const setupfile::OpenResult opened = setupfile::openSetupFile(read, m_applier.current());
    m_applier.show(opened);
    if (opened.functionCleared) {
        tell(QString::fromStdString(opened.functionMessage), MessageIcon::Exclamation);
    }
    switch (opened.end) {
        case setupfile::OpenEnd::Complete:
            return FileCommandEnd::Done;
        case setupfile::OpenEnd::EndedEarly:
            return FileCommandEnd::EndedEarly;
        case setupfile::OpenEnd::Failed:
            break;
    }
    tell(QString::fromStdString(setupfile::fileErrorMessage(*opened.failure)));
    return FileCommandEnd::Failed;
}

// Any answer but Yes, whatever closed the box, counts as no, so a file is overwritten only on
// explicit consent.
bool SetupFileCommands::ask(const QString& text) {
    return m_dialogs.message({.icon = MessageIcon::Exclamation,
                              .buttons = MessageButtons::YesNo,
                              .title = kApplicationTitle,
                              .text = text}) == MessageAnswer::Yes;
}

void SetupFileCommands::tell(const QString& text, MessageIcon icon) {
    m_dialogs.message(
        {.icon = icon, .buttons = MessageButtons::Ok, .title = kApplicationTitle, .text = text});
}

}  // namespace quellar::window
