#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quellar::window::form {
class LineShape;
}  // namespace quellar::window::form

namespace quellar::window::test_pages {

// The controls of the page "Teszt": the step-pulse generator with its jog buttons, the port
// address list and board revision, and the frame of the direct bit output.
struct TestPage {
    QLabel* Label20 = nullptr;
    // Jog buttons: X up/down, Y left/right, Z up/down.
    std::array<QPushButton*, 6> Mozg{};
    QPushButton* SpindleGomb = nullptr;
    QLabel* Picture2_0 = nullptr;
    QLabel* PCBV = nullptr;
    QLabel* Label19 = nullptr;
    QListWidget* LPT = nullptr;
    std::array<form::LineShape*, 3> axisLines{};  // Line12, Line13, Line14
    std::array<QLabel*, 3> Label16{};
    std::array<QCheckBox*, 3> Invert{};
    QLabel* Label18 = nullptr;
    QLineEdit* Seb = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* Impulzus = nullptr;
    QLabel* Label30 = nullptr;

    QGroupBox* Frame4 = nullptr;
    QLabel* Cim1 = nullptr;
    // Data-register bits 0..7, then the spindle relay bit of the control register.
    std::array<QCheckBox*, 9> Bitcim{};
    QLabel* Cim2 = nullptr;
    QPushButton* Kuld = nullptr;
    QPushButton* Torles = nullptr;
};

// Places the controls of the page on its canvas as the form lays them out, in their design
// state: generator stopped, jog and spindle buttons disabled, no port address selected.
TestPage buildTestPage(QWidget* canvas);

}  // namespace quellar::window::test_pages
