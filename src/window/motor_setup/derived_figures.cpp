/*
 * Derives hold periods, peak rates and limit rates for the three axes from the motor value boxes
 * and shows them as captions. A full refresh reads the boxes, lets the params functions calculate,
 * keeps the numbers in the shared state and writes the labels. Narrower refreshes touch one group
 * and leave the others as they stand. The state holds numbers only; the caption texts live in the
 * labels and are read back from there when needed.
 */
#include "window/motor_setup/derived_figures.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "core/board/axis.h"
#include "core/numtext/numtext.h"
#include "core/params/figures.h"
#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/motor_setup/motor_setup_page.h"

namespace quellar::window::motor_setup {

namespace {

using params::Axis;
using params::Kind;

// The enumerator's value serves as the index into the per-axis arrays, so the axes must be
// numbered 0 to 2.
std::size_t slot(Axis axis) {
    return static_cast<std::size_t>(axis);
}

}  // namespace

DerivedFigures::DerivedFigures(MotorSetupPage& page, const form::MenuBar& menus,
                               form::SharedState& state)
    : m_page(page), m_menus(menus), m_state(state) {}

// Parses the box's text anew on each call, so the result follows what is typed at that moment. The
// index must not be negative, since the cast would turn it into a huge one.
double DerivedFigures::valueNumber(int index) const {
    return numtext::numericValue(
        m_page.valueBox[static_cast<std::size_t>(index)]->text().toStdString());
}

void DerivedFigures::RecomputeFigures() {
    RecomputeFigures({});
}

// The callback runs when the state and the hold captions are new but the rate labels still show
// the old texts. The rate captions come from the figures calculated at the start, so edits the
// callback makes to the boxes do not enter them.
void DerivedFigures::RecomputeFigures(const std::function<void()>& afterPeakRates) {
    const params::ShownFigures figures = figuresNow();
    keep(figures);
    writeHoldCaptions(figures);
    // Calling an empty std::function throws, and the overload without arguments passes one.
    if (afterPeakRates) {
        afterPeakRates();
    }
    writeRateCaptions(figures);
}

// For figures calculated elsewhere: the value boxes are not read.
void DerivedFigures::show(const params::ShownFigures& figures) {
    keep(figures);
    writeHoldCaptions(figures);
    writeRateCaptions(figures);
}

// Calculates all figures but keeps the hold periods alone, so peak and limit rates stay as last
// stored. The periods must be stored before the redraw, which takes them from the state.
void DerivedFigures::holdBranchRefresh() {
    const params::ShownFigures figures = figuresNow();
    for (const Axis axis : board::kAxes) {
        m_state.holdPeriod[slot(axis)] = figures[slot(axis)].holdPeriod;
    }
    holdCaptionRedraw();
}

// Starts from the stored figures and the captions now on the page, not from a new calculation. The
// redraw works on a local copy, of which just the hold captions go back to the labels.
void DerivedFigures::holdCaptionRedraw() {
    params::ShownFigures figures = shown();
    params::redrawHoldCaptions(figures, valueTexts(), m_state.timeBase);
    writeHoldCaptions(figures);
}

params::ShownFigures DerivedFigures::shown() const {
    params::ShownFigures figures;
    for (std::size_t axis = 0; axis < figures.size(); ++axis) {
        figures[axis].holdPeriod = m_state.holdPeriod[axis];
        figures[axis].peakRate = m_state.peakRate[axis];
        figures[axis].limitRate = m_state.limitRate[axis];
        // The order must be hold, peak, limit, matching the captions the write functions send to
        // these labels.
        figures[axis].captions = {m_page.ttarto[axis]->text().toStdString(),
                                  m_page.Csucsf[axis]->text().toStdString(),
                                  m_page.Nhatar[axis]->text().toStdString()};
    }
    return figures;
}

// Updates the state alone; the labels change when writePeakCaptions() is called afterwards. The
// caller states the edition here, and the menu is not asked.
void DerivedFigures::computePeakRates(bool vorel) {
    for (const Axis axis : board::kAxes) {
        m_state.peakRate[slot(axis)] =
            params::peakRate(valueNumber(Kind::TF, axis), m_state.timeBase, vorel);
    }
}

void DerivedFigures::writePeakCaptions() {
    for (const Axis axis : board::kAxes) {
        m_page.Csucsf[slot(axis)]->setText(
            QString::fromStdString(params::rateCaption(m_state.peakRate[slot(axis)])));
    }
}

// Keeps the index order of the value boxes, so position i in the result is box i.
std::array<std::string, params::kValueCount> DerivedFigures::valueTexts() const {
    std::array<std::string, params::kValueCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = m_page.valueBox[i]->text().toStdString();
    }
    return texts;
}

// MBKVorel's mark alone decides; whenever it is off, the other edition applies, whatever MBKTamax
// shows.
params::ShownFigures DerivedFigures::figuresNow() const {
    // The edition is asked once for all three axes.
    return params::figuresOf(
        valueTexts(), m_state.timeBase,
        m_menus.MBKVorel->isChecked() ? params::Edition::Vorel : params::Edition::Tamax);
}

void DerivedFigures::keep(const params::ShownFigures& figures) {
    for (std::size_t axis = 0; axis < figures.size(); ++axis) {
        m_state.holdPeriod[axis] = figures[axis].holdPeriod;
        m_state.peakRate[axis] = figures[axis].peakRate;
        m_state.limitRate[axis] = figures[axis].limitRate;
    }
}

void DerivedFigures::writeHoldCaptions(const params::ShownFigures& figures) {
    for (std::size_t axis = 0; axis < figures.size(); ++axis) {
        m_page.ttarto[axis]->setText(QString::fromStdString(figures[axis].captions.hold));
    }
}

// Separate from the hold captions so that RecomputeFigures() can run its callback between the two.
void DerivedFigures::writeRateCaptions(const params::ShownFigures& figures) {
    for (std::size_t axis = 0; axis < figures.size(); ++axis) {
        m_page.Csucsf[axis]->setText(QString::fromStdString(figures[axis].captions.peak));
        m_page.Nhatar[axis]->setText(QString::fromStdString(figures[axis].captions.limit));
    }
}

}  // namespace quellar::window::motor_setup
