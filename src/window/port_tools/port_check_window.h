#pragma once

#include <QDialog>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quellar::port {
class SystemCalls;
}  // namespace quellar::port

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::port_tools {

class TimingCheckPanel;
class WiringWalk;

// "Port ellenőrzés": what stands between the program and the board on the PC side. The report
// lists every parallel port the system knows and whether this user can claim it, direct I/O,
// USB printer adapters and the back-end in use, each problem with its fix; it is made afresh
// whenever the window is shown and on "Frissítés". Below it the wiring check walks a single 1
// across the board's lines, and the timing check measures whether this PC keeps the board's
// timing, on simulated ports. Hiding the window stops the walk, which puts the data byte it
// found back and leaves the relay off, and cancels the timing check.
class PortCheckWindow : public QDialog {
    Q_OBJECT
  public:
    PortCheckWindow(form::Environment& environment, board_link::BoardLink& board,
                    port::SystemCalls& calls, QWidget* parent = nullptr);
    ~PortCheckWindow() override;

    WiringWalk& walk() { return *m_walk; }

    // "Frissítés": checks the ports again.
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildReport();
    void buildWiringCheck();
    // The lines of the active revision; the one at 1 stands out.
    void showLines();
    void markLine(std::optional<int> line);
    void lineChanged(std::optional<int> line);

    form::Environment& m_environment;
    board_link::BoardLink& m_board;
    port::SystemCalls& m_calls;
    WiringWalk* m_walk;
    QLabel* m_simulatedNote = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QListWidget* m_lines = nullptr;
    QDoubleSpinBox* m_hold = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_walkState = nullptr;
    QTabWidget* m_checks = nullptr;
    TimingCheckPanel* m_timing = nullptr;
};

}  // namespace quellar::window::port_tools
