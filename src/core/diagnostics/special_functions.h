#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/i18n/language.h"

namespace quellar::diagnostics {

// The entries of `Funkcio`: the special operating functions of the board's firmware, chosen by
// their index, which the upload carries.
inline constexpr std::array<std::string_view, 6> funkcioEntries{
    QUELLAR_TRANSLATE_NOOP("Quellar", "Kikapcsolva (ONLINE)"),
    QUELLAR_TRANSLATE_NOOP("Quellar", "Fázis, végállás, gomb teszt"),
    QUELLAR_TRANSLATE_NOOP("Quellar", "Számláló diagnosztika"),
    QUELLAR_TRANSLATE_NOOP("Quellar", "Motor tuning"),
    QUELLAR_TRANSLATE_NOOP("Quellar", "Tartóági PWM tuning"),
    QUELLAR_TRANSLATE_NOOP("Quellar", "Forszírozott Impulzus figyelés"),
};

// The entry the window falls back to when a function may not stay selected.
inline constexpr std::size_t funkcioOff = 0;

// The forced pulse watch, the one function that only the Tamax firmware has.
inline constexpr std::size_t funkcioTamaxOnly = 5;

// Whether entry `index` may stay selected: the forced pulse watch exists only in the Tamax
// firmware. An index outside the list is never allowed.
bool functionAllowed(std::size_t index, bool tamaxEdition);

// The message when the operator selects a function the Vorel firmware lacks (`Funkcio_Click`).
std::string functionRefusedMessage(std::string_view entryText);

// The message when the Vorel edition is applied while such a function is selected
// (`ApplyVorel`).
std::string functionForbiddenMessage(std::string_view entryText);

}  // namespace quellar::diagnostics
