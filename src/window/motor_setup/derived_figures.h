#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/params/axis.h"
#include "core/params/shown_figures.h"

namespace quellar::window::form {
struct MenuBar;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

struct MotorSetupPage;

// The nine captions beside the value grid: per axis the hold-branch frequency with its duty,
// the peak step rate and the current-limit step rate. The values are read from the texts of
// the value boxes, so what the operator sees in the grid is what the figures are made of.
class DerivedFigures {
  public:
    DerivedFigures(MotorSetupPage& page, const form::MenuBar& menus, form::SharedState& state);

    // All three figures of all three axes: hold periods, hold captions, peak rates, limit
    // rates, peak captions, limit captions.
    void RecomputeFigures();
    // The same, running `afterPeakRates` between the hold captions and the rate captions.
    void RecomputeFigures(const std::function<void()>& afterPeakRates);
    // Figures computed elsewhere (by opening a setup file), kept and shown.
    void show(const params::ShownFigures& figures);
    // The figures as kept and the nine captions as they stand.
    params::ShownFigures shown() const;

    // Hold periods and hold captions: what switching to the constant hold-branch mode rereads.
    void holdBranchRefresh();
    // The hold captions from the stored hold periods and the current T3 texts.
    void holdCaptionRedraw();
    // The peak rates with the step factor of the given edition, and their captions.
    void computePeakRates(bool vorel);
    void writePeakCaptions();

    // The numeric value of value box i's text.
    double valueNumber(int index) const;
    double valueNumber(params::Kind kind, params::Axis axis) const {
        return valueNumber(params::valueIndex(kind, axis));
    }

  private:
    std::array<std::string, params::kValueCount> valueTexts() const;
    // The figures of the value-box texts as they stand, on the stored time base and the
    // edition checked in the menu.
    params::ShownFigures figuresNow() const;
    void keep(const params::ShownFigures& figures);
    void writeHoldCaptions(const params::ShownFigures& figures);
    void writeRateCaptions(const params::ShownFigures& figures);

    MotorSetupPage& m_page;
    const form::MenuBar& m_menus;
    form::SharedState& m_state;
};

}  // namespace quellar::window::motor_setup
