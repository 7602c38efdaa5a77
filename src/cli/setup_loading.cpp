#include "setup_loading.h"

#include "core/i18n/language.h"

#include "core/diagnostics/special_functions.h"
#include "core/files/file_bytes.h"
#include "core/setupfile/failure.h"
#include "core/setupfile/setup_reader.h"

namespace quellar::cli {

namespace {

// A refused value as the operator can read it on a terminal: control characters shown as "?",
// a long one cut after some characters, never within one.
std::string shownValue(std::string_view value) {
    constexpr std::size_t kShownCharacters = 40;
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        const bool startsACharacter = (byte & 0xC0) != 0x80;
        if (startsACharacter && ++characters > kShownCharacters) {
            return shown + "…";
        }
        shown += byte < 0x20 || byte == 0x7F ? '?' : value[i];
    }
    return shown;
}

// The form's message for the failure, and for a value that was refused, which line of the file
// it stood on and what it held.
std::string failureText(const std::string& path, const setupfile::ReadResult& read,
                        const setupfile::SetupOpenResult& opened) {
    std::string text = path + ": " + setupfile::fileErrorMessage(*opened.failure);
    const bool valueRefused = *opened.failure == setupfile::FailureCode::ValueRefused ||
                              *opened.failure == setupfile::FailureCode::NumberTooLarge;
    if (valueRefused && opened.valuesApplied < read.values.size()) {
        text += i18n::filledIn(i18n::translate("Quellar", " (%1. sor: „%2”)"),
                               {std::to_string(read.lines[opened.valuesApplied]),
                                shownValue(read.values[opened.valuesApplied])});
    }
    return text;
}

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
    const setupfile::ReadResult read = setupfile::readSetupFile(file.bytes);
    setupfile::SetupOpenResult opened = setupfile::openSetupFile(read, setupfile::startUpState());
    if (opened.end == setupfile::OpenEnd::Failed) {
        tellError(console, failureText(path, read, opened));
        return std::nullopt;
    }
    tellWhatTheWindowWouldShow(path, opened, console);
    return opened;
}

// Joins the three parts as the state holds them, without checking that they are numbers.
std::string firmwareVersionText(const setupfile::SetupState& state) {
    return state.firmwareVersion[0] + "." + state.firmwareVersion[1] + "." +
           state.firmwareVersion[2];
}

}  // namespace quellar::cli
