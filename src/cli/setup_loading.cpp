#include "setup_loading.h"

#include "core/i18n/language.h"

#include "core/diagnostics/special_functions.h"
#include "core/files/file_bytes.h"
#include "core/setupfile/failure.h"
#include "core/setupfile/setup_reader.h"

namespace quellar::cli {

namespace {

void tellWhatTheWindowWouldShow(const std::string& path, const setupfile::SetupOpenResult& opened,
                                Console& console) {
    if (opened.end == setupfile::OpenEnd::EndedEarly) {
        tellWarning(console,
                    i18n::filledIn(i18n::translate("Quellar",
                                                   "'%1' a(z) %2. érték után véget ér (%3 "
                                                   "helyett): a többi érték az induláskori, "
                                                   "a firmware kiadás Tamax marad, ahogy az "
                                                   "ablak is hagyja."),
                                   {path, std::to_string(opened.valuesApplied),
                                    std::to_string(setupfile::kLineCount)}));
    }
    if (opened.functionCleared) {
        tellWarning(console, opened.functionMessage);
    }
}

}  // namespace

std::optional<setupfile::SetupOpenResult> openAtStartUp(const std::string& path, Console& console) {
    // Only a plain file is read: a folder cannot be, and a pipe or a device could keep the tool
    // waiting or feed it without end. One byte past the limit tells a file that is no setup file.
    const files::FileBytes file = files::readFileBytes(path, setupfile::kMaxSetupFileBytes + 1);
    switch (file.status) {
        case files::ReadStatus::Missing:
            tellError(console, setupfile::missingFileMessage(path));
            return std::nullopt;
        case files::ReadStatus::NotAFile:
        case files::ReadStatus::Unopenable:
            tellError(console,
                      path + ": " + i18n::translate("Quellar", setupfile::kDriveProblemMessage));
            return std::nullopt;
        case files::ReadStatus::DeviceError:
            tellError(
                console,
                path + ": " + setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError));
            return std::nullopt;
        case files::ReadStatus::Read:
            break;
    }
    setupfile::SetupOpenResult opened =
        setupfile::openSetupFile(setupfile::readSetupFile(file.bytes), setupfile::startUpState());
    if (opened.end == setupfile::OpenEnd::Failed) {
        tellError(console, path + ": " + setupfile::fileErrorMessage(*opened.failure));
        return std::nullopt;
    }
    tellWhatTheWindowWouldShow(path, opened, console);
    return opened;
}

std::string firmwareVersionText(const setupfile::SetupState& state) {
    return state.firmwareVersion[0] + "." + state.firmwareVersion[1] + "." +
           state.firmwareVersion[2];
}

}  // namespace quellar::cli
