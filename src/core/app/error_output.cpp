/*
 * Puts the count, as decimal digits, into one translated sentence, and adds no line end of its
 * own.
 */
#include "core/app/error_output.h"

#include "core/i18n/language.h"

namespace quellar::app {

std::string droppedErrorLinesNotice(std::size_t count) {
    return i18n::filledIn(
        i18n::translate("Quellar",
                        "A hibakimenet egy ideig nem fogadott sorokat: %1 sor kimaradt."),
        {std::to_string(count)});
}

}  // namespace quellar::app
