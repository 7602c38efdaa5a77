#pragma once

#include <QDialog>
#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/port/port_write.h"
#include "core/trace/traffic_log.h"

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::port_tools {

class TimingDiagram;

// "Port figyelő": the port traffic as the board sees it, live. It shows the data and control
// register levels bit by bit with the signal names of the active revision, and in words where
// a cell means something else than its bit (the relay on or off, an inverted pin); a timing
// diagram of the lines; and what the simulated board decodes from the writes (uploads, coil
// commands, other bytes, step pulses, timing violations, wiring walks), each with its time since
// the window was opened; "VCD mentés…" saves the writes for a logic analyser program. It opens
// on the values the program wrote last, and watches whatever back-end is in use through the
// environment's recorder, only while it is shown: hiding it ends the recording, the decoding
// and its timer.
class PortMonitorWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kRefreshInterval{250};
    // The writes kept for the VCD file while the window is open; older ones are let go.
    static constexpr std::size_t kKeptWrites = 1'000'000;

    PortMonitorWindow(form::Environment& environment, board_link::BoardLink& board,
                      QWidget* parent = nullptr);
    ~PortMonitorWindow() override;

    bool watching() const { return m_log != nullptr; }
    // The refresh timer's tick: takes the writes recorded since the last one and shows what
    // changed.
    void refresh();
    // "VCD mentés…"
    void saveVcd();
    // "Törlés": the log starts again from now; the register levels stay.
    void clear();

    TimingDiagram& diagram() const { return *m_diagram; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildRegisters();
    void buildLog();
    QWidget* buildDiagram();
    void startWatching();
    void stopWatching();
    // Stops the recording the monitor started, as soon as nobody else holds the recorder.
    void releaseRecording();
    void newLog();
    // The log, the diagram and the kept writes start from now, at the levels known.
    void beginTrace();
    // The writes let go from the front of the kept ones move the levels the VCD starts from.
    void trimKept();
    // The diagram drawn anew from the kept writes: after it missed some while paused, when it has
    // taken twice as many as are kept (so that it holds no more than the monitor does), or for
    // another board revision.
    void redrawDiagram();
    void showRegisters();
    void showEntries();
    void showState();

    form::Environment& m_environment;
    board_link::BoardLink& m_board;
    QTimer* m_timer;
    std::vector<std::uint32_t> m_bases;
    std::unique_ptr<trace::TrafficLog> m_log;
    // The monitor turned the recording on and lets it go again; otherwise (a --vcd run) it
    // reads along from where the trace stood.
    bool m_ownsRecording = false;
    // The recording is to be stopped once the recorder is free.
    bool m_releasePending = false;
    std::size_t m_consumed = 0;
    std::size_t m_marksConsumed = 0;
    std::deque<port::PortWrite> m_kept;
    std::deque<trace::TraceMark> m_keptMarks;
    bool m_keptTrimmed = false;
    // What stood on the registers where the kept writes begin.
    struct KeptStart {
        std::optional<std::uint32_t> base;
        std::optional<std::uint8_t> data;
        std::optional<std::uint8_t> control;
        std::chrono::nanoseconds time{};
    };
    KeptStart m_keptStart;
    std::vector<trace::TrafficEntry> m_shown;
    QString m_saved;  // what the last VCD save told

    QLabel* m_dataValue = nullptr;
    QLabel* m_controlValue = nullptr;
    std::array<QLabel*, 8> m_dataBits{};
    std::array<QLabel*, 4> m_controlBits{};
    TimingDiagram* m_diagram = nullptr;
    std::optional<std::uint32_t> m_diagramBase;
    QPushButton* m_pause = nullptr;
    QPushButton* m_fitAll = nullptr;
    QTreeWidget* m_entries = nullptr;
    QLabel* m_state = nullptr;
    QPushButton* m_saveVcd = nullptr;
    QPushButton* m_clear = nullptr;
};

}  // namespace quellar::window::port_tools
