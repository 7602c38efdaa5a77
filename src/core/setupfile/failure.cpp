/*
 * Builds the composed failure messages. The fixed wording is translated first and the code number
 * or file title joined on afterwards, so neither becomes part of a translation key.
 */
#include "core/setupfile/failure.h"

#include "core/app/language.h"

namespace quellar::setupfile {

std::string fileErrorMessage(FailureCode code) {
    return app::translate("Quellar", kFileErrorPrefix) + std::to_string(static_cast<int>(code));
}

std::string missingFileMessage(std::string_view fileTitle) {
    return "'" + std::string(fileTitle) +
           app::translate("Quellar", "' nem létezik!\r\nAdjon meg létező File nevet!");
}

}  // namespace quellar::setupfile
