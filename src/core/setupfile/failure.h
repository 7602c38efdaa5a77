#pragma once

#include <string>
#include <string_view>

#include "core/i18n/language.h"

// What the file commands tell the operator when they fail.
namespace quellar::setupfile {

// The number shown after "Error Code:", one per kind of failure. They are the classic runtime
// error numbers of the same faults.
enum class FailureCode : int {
    NumberTooLarge = 6,   // a value too large for a whole number (e.g. "1E+400")
    DeviceError = 57,     // the disk or device failed while the file was read or written
    NotASetupFile = 321,  // the file runs far longer than any setup file before its 22nd value
    ValueRefused = 380,   // a control refuses the value: a parameter outside 1..255, a
                          // special function outside 0..5
};

// The file or its path cannot be accessed the way the command needs.
inline constexpr std::string_view kDriveProblemMessage =
    QUELLAR_TRANSLATE_NOOP("Quellar", "Drive Problem ! No Write in Drive.");

inline constexpr std::string_view kFileErrorPrefix =
    QUELLAR_TRANSLATE_NOOP("Quellar", "Eror in File funktions ! Error Code: ");

// "Eror in File funktions ! Error Code: 380".
std::string fileErrorMessage(FailureCode code);

// The open command's answer to a name that names no file: "'x.pwm' nem létezik!" and a request
// for an existing name, on two lines.
std::string missingFileMessage(std::string_view fileTitle);

}  // namespace quellar::setupfile
