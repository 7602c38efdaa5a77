#pragma once

#include <string>

// The change rules of the two tuning boxes `Ut` and `Tures` and their spin buttons, written once
// for the window's handlers and for opening a setup file, which sets the same boxes from code.
namespace quellar::diagnostics {

// The boxes and spin buttons as the rules see them. Setting a text or a spin value that differs
// from the one held runs that control's rule below, as the control's change event does; setting
// the value it holds runs nothing. That is what ends the chains: the nested round finds the text
// within its limits and the spin button already at its whole number.
class TuningControls {
  public:
    virtual std::string utText() const = 0;
    virtual void setUtText(const std::string& text) = 0;
    virtual int utfolle() const = 0;
    virtual void setUtfolle(int value) = 0;
    virtual std::string turesText() const = 0;
    virtual void setTuresText(const std::string& text) = 0;
    virtual int turesfolle() const = 0;
    virtual void setTuresfolle(int value) = 0;

  protected:
    ~TuningControls() = default;
};

// The text of `Ut` changed: a value outside 1..65535 is rewritten to the nearer limit, then the
// spin button takes the whole number. A text whose whole number the spin already holds stays as
// it is ("12abc" beside 12). The path length shown beside it is the window's own caption.
void utTextChanged(TuningControls& controls);
// `Utfolle` moved: the box shows its number, cut to five characters.
void utfolleChanged(TuningControls& controls);
// The same for `Tures`, within 0..255 and cut to three characters.
void turesTextChanged(TuningControls& controls);
void turesfolleChanged(TuningControls& controls);

}  // namespace quellar::diagnostics
