#pragma once

#include <array>
#include <ostream>

// The change rules of the tuning boxes `Ut` and `Tures`, case by case, for every path that sets
// a box's text in one piece: a setup file's line 14 or 15, or a paste. Before it the spin button
// beside the box holds `spinBefore` and the box shows its digits; the path length is `Ut` x the
// start-up `Spm` of 0.0125 mm.
namespace quellar::testing {

enum class TuningBox { Ut, Tures };

struct TuningCase {
    const char* name;
    TuningBox box;
    int spinBefore;
    const char* input;
    const char* text;  // the box afterwards
    int spin;          // the spin button afterwards
    const char* pathLength;
};

inline void PrintTo(const TuningCase& c, std::ostream* out) {
    *out << c.name;
}

inline constexpr std::array kTuningCases{
    TuningCase{"UtAboveTheLimit", TuningBox::Ut, 1000, "70000", "65535", 65535, "819.1"},
    TuningCase{"UtZero", TuningBox::Ut, 1000, "0", "1", 1, ".0125"},
    TuningCase{"UtNoNumber", TuningBox::Ut, 1000, "abc", "1", 1, ".0125"},
    TuningCase{"UtEmpty", TuningBox::Ut, 1000, "", "1", 1, ".0125"},
    TuningCase{"UtBeyondDoubles", TuningBox::Ut, 1000, "1E+400", "65535", 65535, "819.1"},
    // The spin moves and rewrites the box with its digits, unless it already held the number.
    TuningCase{"UtTextRewrittenWhenTheSpinMoves", TuningBox::Ut, 1000, "12abc", "12", 12, ".15"},
    TuningCase{"UtTextKeptWhenTheSpinHoldsIt", TuningBox::Ut, 12, "12abc", "12abc", 12, ".15"},
    TuningCase{"TuresRoundsUp", TuningBox::Tures, 1, "1.6", "2", 2, "12.5"},
    TuningCase{"TuresTextKeptWhenTheSpinHoldsIt", TuningBox::Tures, 2, "1.6", "1.6", 2, "12.5"},
    TuningCase{"TuresAboveTheLimit", TuningBox::Tures, 1, "300", "255", 255, "12.5"},
    TuningCase{"TuresBelowTheLimit", TuningBox::Tures, 1, "-5", "0", 0, "12.5"},
    TuningCase{"TuresEmpty", TuningBox::Tures, 1, "", "0", 0, "12.5"},
    TuningCase{"TuresNoNumber", TuningBox::Tures, 1, "x", "0", 0, "12.5"},
    TuningCase{"TuresNoNumberKeptAtZero", TuningBox::Tures, 0, "abc", "abc", 0, "12.5"},
};

}  // namespace quellar::testing
