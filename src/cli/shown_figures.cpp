/*
 * Computes the captions of the motor page from the texts of the value boxes. figuresOf does the
 * arithmetic axis by axis; shownAfterOpening decides which texts, time base and edition to give
 * it, depending on how the opening of the file ended.
 */
#include "shown_figures.h"

#include <algorithm>
#include <cstddef>

#include "numtext/numtext.h"
#include "params/figures.h"

namespace quellar::cli {

namespace {

using params::Axis;
using params::Kind;

double valueOf(const std::array<std::string, params::kValueCount>& texts, Kind kind, int axis) {
    return numtext::numericValue(texts[params::valueIndex(kind, static_cast<Axis>(axis))]);
}

}  // namespace

ShownFigures figuresOf(const std::array<std::string, params::kValueCount>& texts, double timeBase,
                       params::Edition edition) {
    const bool vorel = edition == params::Edition::Vorel;
    ShownFigures figures;
    for (int axis = 0; axis < params::kAxisCount; ++axis) {
        // T3 is needed twice: with T2 it makes up the hold period, and the hold caption takes it
        // again beside that period.
        const double t3 = valueOf(texts, Kind::T3, axis);
        const double holdPeriod = params::holdPeriod(valueOf(texts, Kind::T2, axis), t3);
        figures[axis] = {
            params::holdCaption(timeBase, holdPeriod, t3),
            params::rateCaption(params::peakRate(valueOf(texts, Kind::TF, axis), timeBase, vorel)),
            params::rateCaption(params::limitRate(valueOf(texts, Kind::T1, axis), timeBase)),
        };
    }
    return figures;
}

ShownFigures shownAfterOpening(const setupfile::OpenResult& opened,
                               const setupfile::SetupState& before) {
    const setupfile::SetupState& after = opened.state;
    if (opened.end == setupfile::OpenEnd::Complete) {
        return figuresOf(after.parameterTexts, after.timeBase, after.edition);
    }
    // Each parameter value touches only its own box and spin button, so a spin that differs
    // from before has moved while its value was applied.
    std::array<std::string, params::kValueCount> texts = before.parameterTexts;
    // The count of applied values can exceed the number of parameters, and the cap keeps the loop
    // inside the arrays.
    const std::size_t applied = std::min<std::size_t>(opened.valuesApplied, params::kValueCount);
    // Searching backwards finds the last moved spin first. With 5 values applied and spins 0 and 3
    // moved, the loop stops at last = 4: texts 0 to 3 come from the file, and text 4 stays as
    // before. If none moved, all texts stay.
    for (std::size_t last = applied; last > 0; --last) {
        if (after.parameterSpins[last - 1] != before.parameterSpins[last - 1]) {
            std::copy_n(after.parameterTexts.begin(), last, texts.begin());
            break;
        }
    }
    return figuresOf(texts, before.timeBase, before.edition);
}

}  // namespace quellar::cli
