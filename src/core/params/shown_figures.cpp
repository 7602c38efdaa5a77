#include "core/params/shown_figures.h"

#include <cstddef>

#include "core/numtext/numtext.h"
#include "core/params/figures.h"

namespace quellar::params {

ShownFigures figuresOf(const std::array<std::string, kValueCount>& texts, double timeBase,
                       Edition edition) {
    const bool vorel = edition == Edition::Vorel;
    ShownFigures figures;
    for (int a = 0; a < kAxisCount; ++a) {
        const auto axis = static_cast<Axis>(a);
        const auto value = [&](Kind kind) {
            return numtext::numericValue(texts[static_cast<std::size_t>(valueIndex(kind, axis))]);
        };
        AxisFigures& shown = figures[static_cast<std::size_t>(a)];
        // The edition affects the peak rate alone of these three figures. The time base enters
        // both rates and the hold caption, but not the hold period.
        shown.holdPeriod = holdPeriod(value(Kind::T2), value(Kind::T3));
        shown.peakRate = peakRate(value(Kind::TF), timeBase, vorel);
        shown.limitRate = limitRate(value(Kind::T1), timeBase);
        shown.captions = {holdCaption(timeBase, shown.holdPeriod, value(Kind::T3)),
                          rateCaption(shown.peakRate), rateCaption(shown.limitRate)};
    }
    return figures;
}

void redrawHoldCaptions(ShownFigures& figures, const std::array<std::string, kValueCount>& texts,
                        double timeBase) {
    for (int a = 0; a < kAxisCount; ++a) {
        AxisFigures& shown = figures[static_cast<std::size_t>(a)];
        const std::string& t3 =
            texts[static_cast<std::size_t>(valueIndex(Kind::T3, static_cast<Axis>(a)))];
        shown.captions.hold = holdCaption(timeBase, shown.holdPeriod, numtext::numericValue(t3));
    }
}

ShownCaptions captionsOf(const ShownFigures& figures) {
    ShownCaptions captions;
    for (std::size_t axis = 0; axis < figures.size(); ++axis) {
        captions[axis] = figures[axis].captions;
    }
    return captions;
}

}  // namespace quellar::params
