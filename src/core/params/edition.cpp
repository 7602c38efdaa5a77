#include "core/params/edition.h"

#include "core/i18n/language.h"

#include <cmath>
#include <limits>

#include "core/numtext/numtext.h"
#include "core/params/figures.h"

namespace quellar::params {

double selectionTimeBase(Edition edition) {
    return edition == Edition::Vorel ? kVorelTimeBase : kTamaxTimeBase;
}

std::string lepesCaption(Edition edition) {
    return edition == Edition::Vorel ? i18n::translate("Quellar", " Vorel Firmware: egészlépés ")
                                     : i18n::translate("Quellar", " Tamax Firmware: fél lépés ");
}

std::string cimCaption(Edition edition, double timeBase) {
    const double kiloHertz =
        timeBase != 0.0 ? 1.0 / timeBase / 1000.0 : std::numeric_limits<double>::quiet_NaN();
    const std::string frequency =
        std::isfinite(kiloHertz) ? numtext::cut(kiloHertz, 5) : std::string(kNoFigure);
    const std::string pwm = edition == Edition::Vorel ? i18n::translate("Quellar", "Hibrid")
                                                      : i18n::translate("Quellar", "Natív");
    return i18n::translate("Quellar", "Gerjesztés: ") + pwm + " PWM (" + frequency + " kHz)";
}

EditionChoice editionForMajor(double major) {
    if (major > 3) {
        return {Edition::Tamax, kTamaxTimeBase};
    }
    // Major 3 itself lands here, on a base that selectionTimeBase does not give for Tamax. NaN
    // fails both comparisons and ends as Vorel.
    if (major > 2) {
        return {Edition::Tamax, kVorelTimeBase};
    }
    return {Edition::Vorel, kVorelTimeBase};
}

}  // namespace quellar::params
