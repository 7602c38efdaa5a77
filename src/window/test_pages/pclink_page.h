#pragma once

#include <array>

#include "core/diagnostics/phase_test.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quellar::window::widgets {
class LedBar;
}  // namespace quellar::window::widgets

namespace quellar::window::test_pages {

// The controls of the page "PC-Link": the phase and FET test of the three motors and the
// power-supply load test, both driving a board in PC-Link mode.
struct PcLinkPage {
    QLabel* Label24 = nullptr;
    QLabel* Label27 = nullptr;

    // Per axis X, Y, Z: Frame5..Frame7, Picture1(1..3), Leptet(0..2), Label26(0..2).
    std::array<QGroupBox*, 3> motorFrames{};
    std::array<QLabel*, 3> Picture1{};
    std::array<QPushButton*, 3> Leptet{};
    std::array<QLabel*, 3> Label26{};
    // The terminals of all three motors; one exclusive group per frame, the option's index as
    // its id.
    std::array<QRadioButton*, diagnostics::phaseOptionCount> L{};
    std::array<QButtonGroup*, 3> phaseGroups{};

    QGroupBox* Frame8 = nullptr;
    QPushButton* TapFel = nullptr;
    QPushButton* TapStop = nullptr;
    widgets::LedBar* LEDsav = nullptr;
    std::array<QLabel*, 2> Label25{};  // "0%" at the bottom of the bar, "200%" at the top
    QLineEdit* Taptext = nullptr;
    QLabel* Label28 = nullptr;
    QCheckBox* TulH = nullptr;
    QCheckBox* Teh200 = nullptr;
    QGroupBox* Figy = nullptr;
    QLabel* Figy2 = nullptr;
};

// Places the controls on the page's canvas in their design state: every motor switched off
// ("Ki" selected), the "+" terminals disabled, no load, the warning dark.
PcLinkPage buildPcLinkPage(QWidget* canvas);

}  // namespace quellar::window::test_pages
