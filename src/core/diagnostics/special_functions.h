#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/i18n/language.h"
#include "core/params/edition.h"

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

// The drop-down `Funkcio` as the rules below see it. Selecting an entry other than the one
// selected runs functionChosen, as the drop-down's click event does.
class FunctionChoice {
  public:
    virtual int selected() const = 0;  // -1: no entry
    virtual std::string entryText(int index) const = 0;
    // A message box with the exclamation icon and the OK button; the rule goes on once it is
    // closed.
    virtual void tell(const std::string& message) = 0;
    virtual void select(int index) = 0;

  protected:
    ~FunctionChoice() = default;
};

// An entry was selected, by the operator or by code, while `edition` is in force: a function
// the edition lacks is refused with functionRefusedMessage and switched off.
void functionChosen(FunctionChoice& choice, params::Edition edition);

// `edition` has just been applied: a selected function it lacks is dropped with
// functionForbiddenMessage and switched off. The same rule as a choice, told the other way.
void editionApplied(FunctionChoice& choice, params::Edition edition);

}  // namespace quellar::diagnostics
