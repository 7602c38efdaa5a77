#include "diagnostics/special_functions.h"

namespace quellar::diagnostics {

namespace {

constexpr std::string_view kCleared = "\r\nFunkció törölve.";

}  // namespace

bool functionAllowed(std::size_t index, bool tamaxEdition) {
    if (index >= funkcioEntries.size()) {
        return false;
    }
    return index != funkcioTamaxOnly || tamaxEdition;
}

std::string functionRefusedMessage(std::string_view entryText) {
    std::string message = "Ez a funkció (";
    message += entryText;
    message += ") csak a Tamax Firmware-ben létezik!";
    message += kCleared;
    return message;
}

std::string functionForbiddenMessage(std::string_view entryText) {
    std::string message = "Tíltott funkció (";
    message += entryText;
    message += "), csak a Tamax Firmware-ben létezik!";
    message += kCleared;
    return message;
}

}  // namespace quellar::diagnostics
