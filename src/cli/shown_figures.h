#pragma once

#include <array>
#include <string>

#include "params/axis.h"
#include "params/edition.h"
#include "setupfile/open_state.h"

namespace quellar::cli {

// The three captions of one axis on the page "Motor Setup": the hold-branch frequency and duty,
// `Csucsf` (peak step rate) and `Nhatar` (current limiting rate).
struct AxisCaptions {
    std::string hold;
    std::string peak;
    std::string limit;

    bool operator==(const AxisCaptions&) const = default;
};

using ShownFigures = std::array<AxisCaptions, params::kAxisCount>;

// The nine captions from the value-box texts (not the spin values: a "12.4" that the spin button
// took as 12 without moving stays "12.4" in its box and in the figures).
ShownFigures figuresOf(const std::array<std::string, params::kValueCount>& texts, double timeBase,
                       params::Edition edition);

// The captions the window shows once it has opened a file, starting from `before`. A complete
// file ends with a recomputation on its own edition. A file that ended early or failed leaves
// the captions of the last recomputation: the one that the last moved parameter spin ran, with
// the texts up to that value and the earlier ones beyond it, on the edition in force before; if
// no spin moved, those of `before`. (Redrawing the hold captions on a T2 text change shows
// nothing new meanwhile, as the T3 texts it reads come later in the file.)
ShownFigures shownAfterOpening(const setupfile::OpenResult& opened,
                               const setupfile::SetupState& before);

}  // namespace quellar::cli
