#include "setupfile/failure.h"

namespace quellar::setupfile {

std::string fileErrorMessage(FailureCode code) {
    return std::string(kFileErrorPrefix) + std::to_string(static_cast<int>(code));
}

std::string missingFileMessage(std::string_view fileTitle) {
    return "'" + std::string(fileTitle) + "' nem létezik!\r\nAdjon meg létező File nevet!";
}

}  // namespace quellar::setupfile
