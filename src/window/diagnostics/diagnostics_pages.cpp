/*
 * Builds the three pages first and then the objects that drive their controls. Those keep
 * references to the page members, and two of them also to an earlier object (DirectOutput to the
 * generator, PhaseTestPanel to the load test), so the members' declaration order has to stay as it
 * is.
 */
#include "window/diagnostics/diagnostics_pages.h"

#include "window/board/board_link.h"
#include "window/diagnostics/direct_output.h"
#include "window/diagnostics/load_test_panel.h"
#include "window/diagnostics/phase_test_panel.h"
#include "window/diagnostics/pulse_generator.h"
#include "window/form/environment.h"

namespace quellar::window {

DiagnosticsPages::DiagnosticsPages(Canvases canvases, BoardLink& board, Environment& environment,
                                   SharedState& state)
    : m_testPage(buildTestPage(canvases.test)),
      m_pcLinkPage(buildPcLinkPage(canvases.pcLink)),
      m_infoPage(buildInfoPage(canvases.info)),
      m_generator(std::make_unique<PulseGenerator>(m_testPage, board, &environment, canvases.test)),
      m_directOutput(std::make_unique<DirectOutput>(m_testPage, board, *m_generator)),
      m_loadTest(std::make_unique<LoadTestPanel>(m_pcLinkPage, board, state, environment.dialogs)),
      m_phaseTest(std::make_unique<PhaseTestPanel>(m_pcLinkPage, board, state, *m_loadTest)) {}

// The header only forward-declares the four owned types; deleting them needs the full definitions
// included here.
DiagnosticsPages::~DiagnosticsPages() = default;

}  // namespace quellar::window
