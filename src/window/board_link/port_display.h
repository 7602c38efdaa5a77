#pragma once

class QLabel;
class QWidget;

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::board_link {

class BoardLink;

// The port in use, written where the operator drives the board: `PortName0` on "Motor Setup"
// beside the upload, `PortName1` on "Teszt" above the `LPT` list, `PortName2` on "PC-Link"
// above the motor frames (its coil commands and load test drive the board too). The simulated port
// is shown in the form's warning colour, since nothing sent there reaches a board.
QLabel* addMotorSetupPortName(QWidget* canvas, const form::Environment& environment);
// While a transfer stands still because another program holds the port up in the kernel,
// `label` (PortName0, the status line above the upload's progress bar) says who, in the warning
// colour: the window may open no box inside the transfer's wait. The port's name comes back once
// the transfer has ended, when its warning box tells the whole.
void showStallsOn(QLabel* label, BoardLink& link);
QLabel* addTestPortName(QWidget* canvas, const form::Environment& environment);
QLabel* addPcLinkPortName(QWidget* canvas, const form::Environment& environment);

}  // namespace quellar::window::board_link
