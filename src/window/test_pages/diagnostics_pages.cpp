#include "window/test_pages/diagnostics_pages.h"

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/test_pages/direct_output.h"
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
      m_phaseTest(std::make_unique<PhaseTestPanel>(m_pcLinkPage, board, state, *m_loadTest)) {}

DiagnosticsPages::~DiagnosticsPages() = default;

}  // namespace quellar::window::test_pages
