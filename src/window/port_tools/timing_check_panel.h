#pragma once

// The port check's timing check: its controls, progress, verdict and pictures.

#include <QGroupBox>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace quellar::timing {
class RealtimeBroker;
}  // namespace quellar::timing

namespace quellar::timing_check {
class TimingCheck;
}  // namespace quellar::timing_check

namespace quellar::window::port_tools {

class TimingChart;

// "Időzítés ellenőrzése": runs the program's own timing threads for the chosen time against
// simulated ports, never the board's, so that neither a byte nor a step reaches it. The check
// runs on its own timing thread; the panel looks at it every 100 ms from the event loop, so the
// window stays live, moves the progress bar, and at the end shows the verdict and the pictures.
class TimingCheckPanel : public QGroupBox {
    Q_OBJECT
  public:
    TimingCheckPanel(timing::RealtimeBroker* broker, QWidget* parent = nullptr);
    ~TimingCheckPanel() override;

    bool running() const { return m_check != nullptr; }
    // "Megszakítás": ends a running check without a verdict.
    void cancel();

  private:
    void start();
    void look();
    void finish();

    timing::RealtimeBroker* m_broker;
    std::unique_ptr<timing_check::TimingCheck> m_check;
    QSpinBox* m_seconds = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_state = nullptr;
    QPlainTextEdit* m_verdict = nullptr;
    TimingChart* m_chart = nullptr;
    QTimer* m_look = nullptr;
};

}  // namespace quellar::window::port_tools
