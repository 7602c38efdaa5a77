#include "window/setup_files/setup_file_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <string_view>

#include "core/files/file_bytes.h"
#include "core/setupfile/failure.h"
#include "core/setupfile/open_state.h"
#include "core/setupfile/setup_reader.h"
#include "core/setupfile/setup_writer.h"
#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/form/texts.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/motor_setup/params_editor.h"
#include "window/setup_files/replacing_write.h"
#include "window/setup_files/setup_applier.h"
#include "window/setup_files/storable_text_validator.h"

namespace quellar::window::setup_files {

namespace {

const char* const kFilter =
    QT_TRANSLATE_NOOP("Quellar", "Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*");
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
    if (titleOf(path).contains(QLatin1Char('.'))) {
        return path;
    }
    return path + kSetupSuffix;
}

// One chunk per line, so that a failing medium stops the write between two lines.
std::vector<std::string_view> lineChunks(std::string_view bytes) {
    std::vector<std::string_view> chunks;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        chunks.push_back(bytes.substr(0, next));
        bytes.remove_prefix(next);
    }
    return chunks;
}

}  // namespace

SetupFileCommands::SetupFileCommands(motor_setup::MotorSetupPage& page, const form::MenuBar& menus,
                                     form::SharedState& state, motor_setup::ParamsEditor& params,
                                     test_pages::SpecialFunctionsBinding& specialFunctions,
                                     form::Dialogs& dialogs, QWidget& window, QString caption,
                                     QObject* parent)
    : QObject(parent),
      m_state(state),
      m_applier(page, menus, state, params.edition(), params.figures(), specialFunctions),
      m_dialogs(dialogs),
      m_window(window),
      m_caption(std::move(caption)) {
    for (QLineEdit* box : {page.Ut, page.Tures}) {
        box->setValidator(new StorableTextValidator(box));
    }
    connect(menus.MFSetMent, &QAction::triggered, this, [this] { MFSetMent_Click(); });
    connect(menus.MFSetNyit, &QAction::triggered, this, [this] { MFSetNyit_Click(); });
}

FileCommandEnd SetupFileCommands::MFSetMent_Click() {
    const std::optional<QString> chosen = askFileName(form::FileDialogRequest::Mode::Save);
    if (!chosen) {
        return FileCommandEnd::Cancelled;
    }
    const QString path = withSetupSuffix(*chosen);
    if (QFileInfo::exists(path) &&
        !ask(quoted(titleOf(path)) + form::Texts::tr(" már létezik!\r\nFelülírjam?"))) {
        return FileCommandEnd::Declined;
    }
    return writeFile(path);
}

FileCommandEnd SetupFileCommands::MFSetNyit_Click() {
    const std::optional<QString> chosen = askFileName(form::FileDialogRequest::Mode::Open);
    if (!chosen) {
        return FileCommandEnd::Cancelled;
    }
    return openFile(*chosen);
}

FileCommandEnd SetupFileCommands::openFile(const QString& path) {
    const QString title = titleOf(path);
    if (!QFileInfo::exists(path)) {
        tell(QString::fromStdString(setupfile::missingFileMessage(title.toStdString())),
             form::MessageIcon::Critical);
        return FileCommandEnd::Declined;
    }
    // Also for a file named on the command line: its folder is the one the operator works in.
    m_folder.remember(path);
    m_window.setWindowTitle(m_caption + QStringLiteral("  (") + title + QLatin1Char(')'));
    return readFile(path);
}

std::optional<QString> SetupFileCommands::askFileName(form::FileDialogRequest::Mode mode) {
    // The name is proposed afresh every time; only the folder of the last choice is kept.
    std::optional<QString> chosen = m_dialogs.fileName({.mode = mode,
                                                        .filter = form::Texts::tr(kFilter),
                                                        .presetName = kPresetName,
                                                        .folder = m_folder.startFolder()});
    if (chosen && chosen->isEmpty()) {
        return std::nullopt;
    }
    if (chosen) {
        m_folder.remember(*chosen);
    }
    return chosen;
}

setupfile::SetupLines SetupFileCommands::currentLines() const {
    return setupfile::linesOf(m_applier.current());
}

FileCommandEnd SetupFileCommands::writeFile(const QString& path) {
    const std::string bytes = setupfile::writeSetupFile(currentLines());
    switch (writeReplacing(path, lineChunks(bytes))) {
        case WriteEnd::Written:
            m_state.modified = false;
            return FileCommandEnd::Done;
        case WriteEnd::NotWritable:
            tell(QString::fromStdString(
                i18n::translate("Quellar", setupfile::kDriveProblemMessage)));
            return FileCommandEnd::Failed;
        case WriteEnd::DeviceError:
            break;
    }
    tell(QString::fromStdString(setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError)));
    return FileCommandEnd::Failed;
}

FileCommandEnd SetupFileCommands::readFile(const QString& path) {
    // Only a plain file is read: a folder cannot be, and a pipe or a device could keep the
    // window waiting or feed it without end. One byte past the limit tells a file that is no
    // setup file. The whole file is read before any control changes, so that a medium failing
    // part way leaves the window as it was.
    const files::FileBytes file = files::readFileBytes(QFile::encodeName(path).toStdString(),
                                                       setupfile::kMaxSetupFileBytes + 1);
    if (file.status == files::ReadStatus::DeviceError) {
        tell(QString::fromStdString(
            setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError)));
        return FileCommandEnd::Failed;
    }
    if (file.status != files::ReadStatus::Read) {
        tell(QString::fromStdString(i18n::translate("Quellar", setupfile::kDriveProblemMessage)));
        return FileCommandEnd::Failed;
    }
    const setupfile::ReadResult read = setupfile::readSetupFile(file.bytes);

    const setupfile::SetupOpenResult opened =
        setupfile::openSetupFile(read, m_applier.current(), m_applier.currentFigures());
    m_applier.show(opened);
    if (opened.functionCleared) {
        tell(QString::fromStdString(opened.functionMessage), form::MessageIcon::Exclamation);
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

bool SetupFileCommands::ask(const QString& text) {
    return m_dialogs.message({.icon = form::MessageIcon::Exclamation,
                              .buttons = form::MessageButtons::YesNo,
                              .title = form::kApplicationTitle,
                              .text = text}) == form::MessageAnswer::Yes;
}

void SetupFileCommands::tell(const QString& text, form::MessageIcon icon) {
    m_dialogs.message({.icon = icon,
                       .buttons = form::MessageButtons::Ok,
                       .title = form::kApplicationTitle,
                       .text = text});
}

}  // namespace quellar::window::setup_files
