/*
 * Turns the counts of one axis into rates and captions. A figure without a value travels as NaN
 * from reciprocal, and figureText turns whatever is not finite into dashes.
 */
#include "core/params/figures.h"

#include <cmath>
#include <limits>

#include "core/numtext/numtext.h"

namespace quellar::params {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double reciprocal(double divisor) {
    if (divisor == 0.0 || !std::isfinite(divisor)) {
        return kNoValue;
    }
    return 1.0 / divisor;
}

std::string figureText(double value, std::size_t width) {
    return std::isfinite(value) ? numtext::cut(value, width) : std::string(kNoFigure);
}

}  // namespace

double holdPeriod(double t2, double t3) {
    return t3 + t2;
}

std::string holdCaption(double timeBase, double holdPeriod, double t3) {
    const double frequency = reciprocal(timeBase * holdPeriod);
    // The duty needs only the counts, so it still shows when a zero time base leaves no frequency;
    // 24 of 48 gives 50.
    const double duty = std::isfinite(reciprocal(holdPeriod)) ? t3 / holdPeriod * 100.0 : kNoValue;
    return figureText(frequency, 7) + " Hz (" + figureText(duty, 4) + "%)";
}

double peakRate(double tf, double timeBase, bool vorel) {
    if (vorel) {
        // The trip through text rounds the doubled time to 15 significant digits. For tf 91 at
        // 0.0001 the rate is 1 / 0.0182, about 54.945.
        const double fullStep = numtext::numericValue(numtext::numberText(2.0 * tf));
        return reciprocal(fullStep * timeBase);
    }
    return reciprocal(tf * timeBase);
}

double limitRate(double t1, double timeBase) {
    return reciprocal(t1 * timeBase);
}

std::string rateCaption(double rate) {
    return figureText(rate, 7) + " S/s";
}

}  // namespace quellar::params
