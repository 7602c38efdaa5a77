#pragma once

#include <memory>

#include "window/test_pages/info_page.h"
#include "window/test_pages/pclink_page.h"
#include "window/test_pages/test_page.h"

class QWidget;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::test_pages {

class DirectOutput;
class LoadTestPanel;
class PhaseTestPanel;
class PulseGenerator;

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

    DiagnosticsPages(Canvases canvases, board_link::BoardLink& board,
                     form::Environment& environment, form::SharedState& state);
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
    // Before the `LPT` address changes: the stops the operator would make at the old one
    // (`Impulzus` released, load level 0, "Ki" for every axis); whether anything was on.
    bool stopEverything(const form::SharedState& state);

    TestPage m_testPage;
    PcLinkPage m_pcLinkPage;
    InfoPage m_infoPage;
    std::unique_ptr<PulseGenerator> m_generator;
    std::unique_ptr<DirectOutput> m_directOutput;
    std::unique_ptr<LoadTestPanel> m_loadTest;
    std::unique_ptr<PhaseTestPanel> m_phaseTest;
};

}  // namespace quellar::window::test_pages
