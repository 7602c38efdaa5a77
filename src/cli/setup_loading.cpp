#include "setup_loading.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "setupfile/failure.h"
#include "setupfile/setup_reader.h"

namespace quellar::cli {

namespace {

namespace fs = std::filesystem;

enum class Access { Missing, Unreadable, DeviceError, Read };

// Only a plain file is read: a folder cannot be, and a pipe or a device could keep the tool
// waiting or feed it without end. One byte past the limit tells a file that is no setup file.
Access readBytes(const std::string& path, std::string& bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return Access::Missing;
    }
    std::ifstream file;
    if (status.type() == fs::file_type::regular) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        return Access::Unreadable;
    }
    std::vector<char> buffer(setupfile::kMaxSetupFileBytes + 1);
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (file.bad()) {
        return Access::DeviceError;
    }
    bytes.assign(buffer.data(), static_cast<std::size_t>(file.gcount()));
    return Access::Read;
}

void tellWhatTheWindowWouldShow(const std::string& path, const setupfile::OpenResult& opened,
                                Console& console) {
    if (opened.end == setupfile::OpenEnd::EndedEarly) {
        tellWarning(console, "'" + path + "' a(z) " + std::to_string(opened.valuesApplied) +
                                 ". érték után véget ér (" + std::to_string(setupfile::kLineCount) +
                                 " helyett): a többi érték az induláskori, a firmware kiadás "
                                 "Tamax marad, ahogy az ablak is hagyja.");
    }
    if (opened.functionCleared) {
        tellWarning(console, opened.functionMessage);
    }
}

}  // namespace

std::optional<setupfile::OpenResult> openAtStartUp(const std::string& path, Console& console) {
    std::string bytes;
    switch (readBytes(path, bytes)) {
        case Access::Missing:
            tellError(console, setupfile::missingFileMessage(path));
            return std::nullopt;
        case Access::Unreadable:
            tellError(console, path + ": " + std::string(setupfile::kDriveProblemMessage));
            return std::nullopt;
        case Access::DeviceError:
            tellError(
                console,
                path + ": " + setupfile::fileErrorMessage(setupfile::FailureCode::DeviceError));
            return std::nullopt;
        case Access::Read:
            break;
    }
    setupfile::OpenResult opened =
        setupfile::openSetupFile(setupfile::readSetupFile(bytes), setupfile::startUpState());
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
