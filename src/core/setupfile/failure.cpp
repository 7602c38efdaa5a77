/*
 * Builds the operator's failure texts by joining translated pieces with the error number or the
 * quoted file title, which themselves stay untranslated.
 */
#include "core/setupfile/failure.h"

#include "core/i18n/language.h"

namespace quellar::setupfile {

std::string fileErrorMessage(FailureCode code) {
    return i18n::translate("Quellar", kFileErrorPrefix) + std::to_string(static_cast<int>(code));
}

std::string missingFileMessage(std::string_view fileTitle) {
    return "'" + std::string(fileTitle) +
           i18n::translate("Quellar", "' nem létezik!\r\nAdjon meg létező File nevet!");
}

}  // namespace quellar::setupfile
