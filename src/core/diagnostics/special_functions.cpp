/*
 * Decides whether a function index may stay selected and builds the two refusal messages, each put
 * together from translated pieces around the entry text and closed by the same last line.
 */
#include "core/diagnostics/special_functions.h"

#include "core/app/language.h"

namespace quellar::diagnostics {

namespace {

std::string cleared() {
    return app::translate("Quellar", "\r\nFunkció törölve.");
}

}  // namespace

bool functionAllowed(std::size_t index, bool tamaxEdition) {
    // Tested before the edition, so an index past the list is refused with the Tamax edition too;
    // 6 is the first such index.
    if (index >= funkcioEntries.size()) {
        return false;
    }
    return index != funkcioTamaxOnly || tamaxEdition;
}

std::string functionRefusedMessage(std::string_view entryText) {
    std::string message = app::translate("Quellar", "Ez a funkció (");
    message += entryText;
    message += app::translate("Quellar", ") csak a Tamax Firmware-ben létezik!");
    message += cleared();
    return message;
}

std::string functionForbiddenMessage(std::string_view entryText) {
    std::string message = app::translate("Quellar", "Tíltott funkció (");
    message += entryText;
    message += app::translate("Quellar", "), csak a Tamax Firmware-ben létezik!");
    message += cleared();
    return message;
}

}  // namespace quellar::diagnostics
