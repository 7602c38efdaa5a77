#pragma once

#include <string>

// The change rules of the value grid, written once for the window's handlers and for opening a
// setup file, which sets the same controls from code and must have the same effects.
namespace quellar::params {

// The twelve value boxes, their spin buttons and the captions beside them, as the rules see
// them. Setting a text that differs from the one held runs that box's change rule
// (valueTextChanged), as a text box's change event does; setting the text it holds runs nothing.
class ValueControls {
  public:
    virtual std::string valueText(int index) const = 0;
    virtual void setValueText(int index, const std::string& text) = 0;
    virtual int spinValue(int index) const = 0;
    virtual void markModified() = 0;
    // Every figure of every axis, kept and written into the nine captions.
    virtual void recomputeFigures() = 0;
    // The three hold captions from the kept hold periods and the T3 texts as they stand.
    virtual void redrawHoldCaptions() = 0;

  protected:
    ~ValueControls() = default;
};

// The spin button of value `index` has a new value (an arrow, the hold-branch coupling or a
// setup file moved it): the set is modified, the box shows the spin's digits, and all nine
// captions are recomputed, not only those of the value's axis.
void spinValueChanged(ValueControls& controls, int index);

// The text of value box `index` changed, by whatever cause. A T2 box redraws the hold captions
// from the kept hold periods, so a pause time that a file rewrote without moving its spin shows
// the duty of the T3 texts beside it; the TF, T1 and T3 boxes have no rule of their own.
void valueTextChanged(ValueControls& controls, int index);

}  // namespace quellar::params
