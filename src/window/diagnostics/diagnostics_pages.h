#pragma once

#include <memory>

#include "window/diagnostics/info_page.h"
#include "window/diagnostics/pclink_page.h"
#include "window/diagnostics/test_page.h"

class QWidget;

namespace quellar::window {

class BoardLink;
class DirectOutput;
class LoadTestPanel;
class PhaseTestPanel;
class PulseGenerator;
struct Environment;
struct SharedState;

// The pages "Teszt", "PC-Link" and "Infó" with the behaviours bound to their controls. The board
// link takes its port address from the `LPT` list on "Teszt"; whoever owns the link binds it.
// The generator hangs below the page "Teszt", so its `Timer1` is found in the window as the
// form's timer was.
class DiagnosticsPages {
  public:
    struct Canvases {
        QWidget* test;
        QWidget* pcLink;
        QWidget* info;
    };

    DiagnosticsPages(Canvases canvases, BoardLink& board, Environment& environment,
                     SharedState& state);
    ~DiagnosticsPages();
    DiagnosticsPages(const DiagnosticsPages&) = delete;
    DiagnosticsPages& operator=(const DiagnosticsPages&) = delete;

    const TestPage& testPage() const { return m_testPage; }
    const PcLinkPage& pcLinkPage() const { return m_pcLinkPage; }
    const InfoPage& infoPage() const { return m_infoPage; }

    PulseGenerator& generator() { return *m_generator; }
    DirectOutput& directOutput() { return *m_directOutput; }
    LoadTestPanel& loadTest() { return *m_loadTest; }
    PhaseTestPanel& phaseTest() { return *m_phaseTest; }

  private:
    TestPage m_testPage;
    PcLinkPage m_pcLinkPage;
    InfoPage m_infoPage;
    std::unique_ptr<PulseGenerator> m_generator;
    std::unique_ptr<DirectOutput> m_directOutput;
    std::unique_ptr<LoadTestPanel> m_loadTest;
    std::unique_ptr<PhaseTestPanel> m_phaseTest;
};

}  // namespace quellar::window
