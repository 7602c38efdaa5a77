#pragma once

#include <QString>
#include <array>

#include "core/params/axis.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quellar::window::form {
class LineShape;
}  // namespace quellar::window::form

namespace quellar::window::widgets {
class SpinButton;
}  // namespace quellar::window::widgets

namespace quellar::window::motor_setup {

// The controls of the page "Motor Setup" that the handlers reach. The page owns them through
// the widget tree; this only points at them. Every control also carries its form name as its
// objectName ("TF_0", "FolLe_6", "Csucsf_2", "Letolt").
struct MotorSetupPage {
    // The value grid, by value index 3 x kind + axis: TF_0..TF_2, T1_3..T1_5, T2_6..T2_8,
    // T3_9..T3_11, each with the spin button FolLe_i to its right.
    std::array<QLineEdit*, params::kValueCount> valueBox{};
    std::array<widgets::SpinButton*, params::kValueCount> FolLe{};

    // The derived figures by axis: peak step rate, current-limit step rate and the hold-branch
    // frequency with its duty (Xttarto, Yttarto, Zttarto).
    std::array<QLabel*, params::kAxisCount> Csucsf{};
    std::array<QLabel*, params::kAxisCount> Nhatar{};
    std::array<QLabel*, params::kAxisCount> ttarto{};

    // The excitation sketch draws the rising edge differently for each firmware edition.
    std::array<form::LineShape*, 3> vorelLines{};  // LineVorel1..LineVorel3
    std::array<form::LineShape*, 2> tamaxLines{};  // LineTamax1, LineTamax2
    QLabel* Cim = nullptr;
    QLabel* lepes = nullptr;
    QLabel* Vegallas = nullptr;

    // Special functions and motor tuning.
    QComboBox* Funkcio = nullptr;
    QLineEdit* Ut = nullptr;
    widgets::SpinButton* Utfolle = nullptr;
    QLineEdit* Spm = nullptr;
    QLabel* Uthossz = nullptr;
    QLineEdit* Tures = nullptr;
    widgets::SpinButton* Turesfolle = nullptr;

    // Full-step switches Xegesz, Yegesz, Zegesz.
    std::array<QCheckBox*, params::kAxisCount> egesz{};
    QPushButton* Letolt = nullptr;
    QProgressBar* Bar = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Verz = nullptr;
};

// Places every control of the page on its canvas, in its design state.
MotorSetupPage buildMotorSetupPage(QWidget* canvas);

// The objectName of value box i: "TF_0", "T1_3", "T2_6", "T3_9".
QString valueBoxName(int index);

}  // namespace quellar::window::motor_setup
