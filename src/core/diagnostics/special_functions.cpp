#include "core/diagnostics/special_functions.h"

#include "core/i18n/language.h"

namespace quellar::diagnostics {

namespace {

std::string cleared() {
    return i18n::translate("Quellar", "\r\nFunkció törölve.");
}

}  // namespace

bool functionAllowed(std::size_t index, bool tamaxEdition) {
    if (index >= funkcioEntries.size()) {
        return false;
    }
    return index != funkcioTamaxOnly || tamaxEdition;
}

std::string functionRefusedMessage(std::string_view entryText) {
    std::string message = i18n::translate("Quellar", "Ez a funkció (");
    message += entryText;
    message += i18n::translate("Quellar", ") csak a Tamax Firmware-ben létezik!");
    message += cleared();
    return message;
}

std::string functionForbiddenMessage(std::string_view entryText) {
    std::string message = i18n::translate("Quellar", "Tíltott funkció (");
    message += entryText;
    message += i18n::translate("Quellar", "), csak a Tamax Firmware-ben létezik!");
    message += cleared();
    return message;
}

}  // namespace quellar::diagnostics
