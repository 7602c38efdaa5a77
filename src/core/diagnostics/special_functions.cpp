/*
 * Enforces one rule on two occasions, a new selection and a new edition: a function the edition
 * lacks is reported and replaced by the off entry. Both entry points share the same routine and
 * differ only in the message builder they pass to it.
 */
#include "core/diagnostics/special_functions.h"

#include "core/i18n/language.h"

namespace quellar::diagnostics {

namespace {

std::string cleared() {
    return i18n::translate("Quellar", "\r\nFunkció törölve.");
}

// The forced pulse watch exists only in the Tamax firmware: under any other edition it goes,
// after the operator has been told.
void switchOffWhereMissing(FunctionChoice& choice, params::Edition edition,
                           std::string (*message)(std::string_view entryText)) {
    const int index = choice.selected();
    // The -1 for no entry must be caught before the cast, which would turn it into a huge index
    // that functionAllowed rejects.
    if (index < 0 ||
        functionAllowed(static_cast<std::size_t>(index), edition == params::Edition::Tamax)) {
        return;
    }
    // The text is fetched while the refused entry is still selected. Selecting the off entry then
    // runs functionChosen again, which finds index 0 allowed and returns without a second message.
    choice.tell(message(choice.entryText(index)));
    choice.select(static_cast<int>(funkcioOff));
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

void functionChosen(FunctionChoice& choice, params::Edition edition) {
    switchOffWhereMissing(choice, edition, functionRefusedMessage);
}

void editionApplied(FunctionChoice& choice, params::Edition edition) {
    switchOffWhereMissing(choice, edition, functionForbiddenMessage);
}

}  // namespace quellar::diagnostics
