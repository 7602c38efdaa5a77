/*
 * Works out the hold period, peak rate and limit rate of each axis and shows them as captions.
 * Results travel through the shared state: the compute methods parse the value boxes and store
 * numbers there, and the caption methods read them back. A compute method therefore has to run
 * before the caption method that shows its result.
 */
#include "params/derived_figures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/menu_bar.h"
#include "app/shared_state.h"
#include "numtext/numtext.h"
#include "params/figures.h"
#include "params/motor_setup_page.h"

namespace quellar::window {

namespace {

using params::Axis;
using params::Kind;

constexpr std::array<Axis, params::kAxisCount> kAxes{Axis::X, Axis::Y, Axis::Z};

std::size_t slot(Axis axis) {
    return static_cast<std::size_t>(axis);
}

}  // namespace

DerivedFigures::DerivedFigures(MotorSetupPage& page, const MenuBar& menus, SharedState& state)
    : m_page(page), m_menus(menus), m_state(state) {}

// Parses the box's text on each call, so a figure follows what the box shows at that moment.
double DerivedFigures::valueNumber(int index) const {
    return numtext::numericValue(
        m_page.valueBox[static_cast<std::size_t>(index)]->text().toStdString());
}

void DerivedFigures::RecomputeFigures() {
    RecomputeFigures({});
}

// afterPeakRates runs when the new hold periods and peak rates are stored, but before the limit
// rates and both kinds of rate caption are renewed. An empty function is skipped, which the
// overload without arguments relies on.
void DerivedFigures::RecomputeFigures(const std::function<void()>& afterPeakRates) {
    computeHoldPeriods();
    holdCaptionRedraw();
    // The edition is asked once for all three axes.
    computePeakRates(m_menus.MBKVorel->isChecked());
    if (afterPeakRates) {
        afterPeakRates();
    }
    computeLimitRates();
    writePeakCaptions();
    writeLimitCaptions();
}

void DerivedFigures::holdBranchRefresh() {
    computeHoldPeriods();
    holdCaptionRedraw();
}

void DerivedFigures::computeHoldPeriods() {
    for (const Axis axis : kAxes) {
        m_state.holdPeriod[slot(axis)] =
            params::holdPeriod(valueNumber(Kind::T2, axis), valueNumber(Kind::T3, axis));
    }
}

// The period comes from the state but T3 is read from its box, so after an edit computeHoldPeriods
// has to run first for the two to match.
void DerivedFigures::holdCaptionRedraw() {
    for (const Axis axis : kAxes) {
        const std::string caption = params::holdCaption(
            m_state.timeBase, m_state.holdPeriod[slot(axis)], valueNumber(Kind::T3, axis));
        m_page.ttarto[slot(axis)]->setText(QString::fromStdString(caption));
    }
}

void DerivedFigures::computePeakRates(bool vorel) {
    for (const Axis axis : kAxes) {
        m_state.peakRate[slot(axis)] =
            params::peakRate(valueNumber(Kind::TF, axis), m_state.timeBase, vorel);
    }
}

void DerivedFigures::computeLimitRates() {
    for (const Axis axis : kAxes) {
        m_state.limitRate[slot(axis)] =
            params::limitRate(valueNumber(Kind::T1, axis), m_state.timeBase);
    }
}

void DerivedFigures::writePeakCaptions() {
    for (const Axis axis : kAxes) {
        m_page.Csucsf[slot(axis)]->setText(
            QString::fromStdString(params::rateCaption(m_state.peakRate[slot(axis)])));
    }
}

void DerivedFigures::writeLimitCaptions() {
    for (const Axis axis : kAxes) {
        m_page.Nhatar[slot(axis)]->setText(
            QString::fromStdString(params::rateCaption(m_state.limitRate[slot(axis)])));
    }
}

}  // namespace quellar::window
