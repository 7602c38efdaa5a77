#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the operator's persisted choices read back from the settings store and how they are
// written: the port list selection, the pulse rate and the three direction inversions. Every
// value is a string; an absent key takes its default.
namespace quellar::app {

inline constexpr std::string_view kDefaultStepRate = "100";

// The item of the port list to select, nothing for no selection. The stored text is read as the
// whole number of its numeric value (absent: 0, the first item). -1 is what a run that ended
// with no item selected writes, and gives no selection again. Any other index outside the list
// (the program never writes one) falls back to the first item, so a damaged value still leaves
// the board reachable at the most common address.
std::optional<int> lptIndexFromStored(std::optional<std::string_view> stored, int itemCount);

// The selected index as number text, leading blank included (" 1"); "-1" for no selection.
std::string lptStoredText(std::optional<int> index);

// The text of the pulse-rate box: the stored text as it is.
std::string stepRateFromStored(std::optional<std::string_view> stored);

// Exactly "0" leaves the inversion off; any other text, the empty one included, turns it on.
// Absent: off.
bool inversionFromStored(std::optional<std::string_view> stored);

// "1" when on, "0" when off.
std::string inversionStoredText(bool inverted);

}  // namespace quellar::app
