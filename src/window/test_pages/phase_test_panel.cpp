/*
 * Turns a newly selected terminal into bytes for the board. Both ways of selecting, a click on an
 * option and a press of `Leptet`, end in the button group's signal and so in `optionSelected`, the
 * one place that sends.
 */
#include "window/test_pages/phase_test_panel.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "core/diagnostics/phase_test.h"
#include "window/board_link/board_link.h"
#include "window/form/shared_state.h"
#include "window/test_pages/load_test_panel.h"

namespace quellar::window::test_pages {

PhaseTestPanel::PhaseTestPanel(const PcLinkPage& page, board_link::BoardLink& board,
                               const form::SharedState& state, LoadTestPanel& load, QObject* parent)
    : QObject(parent), m_page(page), m_board(board), m_state(state), m_load(load) {
    for (QButtonGroup* group : page.phaseGroups) {
        connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
            // Moving the selection reports twice, once for the option released and once for the
            // new one; only the second counts.
            if (checked) {
                optionSelected(static_cast<std::size_t>(id));
            }
        });
    }
    for (std::size_t axis = 0; axis < page.Leptet.size(); ++axis) {
        connect(page.Leptet[axis], &QPushButton::clicked, this,
                [this, axis] { leptetClick(axis); });
    }
}

void PhaseTestPanel::optionSelected(std::size_t option) {
    const auto bytes = diagnostics::phaseSelectionBytes(option);
    // An option without bytes leaves a running load test alone.
    if (!bytes) {
        return;
    }
    if (m_state.loadLevel > 0) {
        m_load.tapStopClick();
    }
    m_board.send(*bytes);
}

void PhaseTestPanel::leptetClick(std::size_t axis) {
    const int current = m_page.phaseGroups.at(axis)->checkedId();
    // `checkedId` is -1 when nothing is selected.
    if (current < 0) {
        return;
    }
    if (const auto next = diagnostics::nextPhaseOption(static_cast<std::size_t>(current))) {
        // Checking the button fires the group's signal, which sends the bytes; sending here too
        // would repeat them.
        m_page.L[*next]->setChecked(true);
    }
}

}  // namespace quellar::window::test_pages
