/*
 * Builds the three pages, binds the behaviours to their controls and gives the board link a
 * callback that stops whatever is running. The pages are built first because the behaviours keep
 * to their widgets; the direct output then needs the generator, and the phase test needs the load
 * test. Members are initialised in the order of their declaration, so that order in the class must
 * be kept.
 */
#include "window/test_pages/diagnostics_pages.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "core/diagnostics/phase_test.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/test_pages/direct_output.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/load_test_panel.h"
#include "window/test_pages/phase_test_panel.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::test_pages {

DiagnosticsPages::DiagnosticsPages(Canvases canvases, board_link::BoardLink& board,
                                   form::Environment& environment, form::SharedState& state)
    : m_testPage(buildTestPage(canvases.test)),
      m_pcLinkPage(buildPcLinkPage(canvases.pcLink)),
      m_infoPage(buildInfoPage(canvases.info)),
      m_generator(std::make_unique<PulseGenerator>(m_testPage, board, &environment, canvases.test)),
      m_directOutput(std::make_unique<DirectOutput>(m_testPage, board, *m_generator)),
      m_loadTest(std::make_unique<LoadTestPanel>(m_pcLinkPage, board, state, environment.dialogs)),
      m_phaseTest(std::make_unique<PhaseTestPanel>(m_pcLinkPage, board, state, *m_loadTest)) {
    // The callback holds this object and `state` by reference, so both must exist whenever the
    // board link calls it.
    board.setLeavingStops([this, &state] { return stopEverything(state); });
}

bool DiagnosticsPages::stopEverything(const form::SharedState& state) {
    // Read before the stops below, since stopping the load rewrites state.loadLevel.
    bool anythingOn = m_generator->timer().isActive() || state.loadLevel > 0;
    m_generator->stopFromOutside();
    if (state.loadLevel > 0) {
        m_loadTest->tapStopClick();
    }
    // Selecting "Ki" sends that axis's off through the phase test, as the operator's click does.
    for (std::size_t axis = 0; axis < m_pcLinkPage.phaseGroups.size(); ++axis) {
        const std::size_t off = diagnostics::offOption(static_cast<board::Axis>(axis));
        const int checked = m_pcLinkPage.phaseGroups[axis]->checkedId();
        // checkedId() is -1 where no option is chosen; the sign is tested first because the cast
        // would turn it into a huge index that differs from `off`.
        if (checked >= 0 && static_cast<std::size_t>(checked) != off) {
            anythingOn = true;
            m_pcLinkPage.L[off]->setChecked(true);
        }
    }
    return anythingOn;
}

// Defined here, where the behaviour classes are complete, as their unique_ptr members need for
// deletion.
DiagnosticsPages::~DiagnosticsPages() = default;

}  // namespace quellar::window::test_pages
