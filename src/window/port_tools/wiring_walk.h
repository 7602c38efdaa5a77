#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/board/pin_map.h"

class QTimer;

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::port_tools {

// A line the wiring check raises: one of the eight data lines, or the relay line on the control
// register.
struct WiringLine {
    bool control = false;
    int bit = 0;
    QString text;  // bit, connector pin and the board's signal, for the operator
};

// The lines in the order of the walk: data bits 0..7, then the `Spindle` bit of the revision.
std::vector<WiringLine> wiringLines(board::BoardRevision revision);

// The wiring check: one line after the other is set to 1 with the other data lines at 0, held
// long enough to follow on an LED or a meter. The spindle relay stays off (its bit at the off
// level of the pin map, the other control bits 0) except on its own step, where it pulls in: a
// relay on while someone probes the cable would run the spindle motor. At the end, or whenever
// it is stopped, the data register gets back the byte the walk found there and the relay stays
// off. The lines are written through the board link, so the walk never cuts into a PC-Link
// transfer: a line that falls due during one waits for the next tick. The walk marks its start
// and its end beside the recorded writes, so that the port monitor shows it as the walk and not
// as steps and bits.
class WiringWalk : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kDefaultHold{1000};

    explicit WiringWalk(board_link::BoardLink& board, QObject* parent = nullptr);
    // A walk still running is stopped, its end written.
    ~WiringWalk() override;

    // Called before the first line: the step-pulse generator drives the same lines.
    void setGeneratorStop(std::function<void()> stop) { m_stopGenerator = std::move(stop); }
    // How long each line stays at 1; a running walk takes it from the next line on.
    void setHold(std::chrono::milliseconds hold);
    std::chrono::milliseconds hold() const { return m_hold; }

    // Reads the data byte to restore at the end and raises the first line; false when no port
    // address is selected (the link tells why), or a transfer holds the port or the last walk's
    // byte is not read in yet, as the data byte then would not be the one to restore.
    bool start();
    // The data byte found at the start back, the relay off, if the walk runs.
    void stop();
    // The timer's tick: the next line, or the end of the walk after the last one.
    void step();

    bool running() const { return m_line.has_value(); }
    // The line at 1 now, as an index of wiringLines; none when not running.
    std::optional<int> line() const { return m_line; }
    // The data byte the last walk found at its start, which its end writes back.
    std::uint8_t foundData() const { return m_found; }
    // Whether the last walk had a control register, so switched the relay.
    bool walksRelay() const { return m_control.has_value(); }

  signals:
    // The line now at 1, or none when the walk has ended or was stopped.
    void lineChanged(std::optional<int> line);

  private:
    void raise(int line);
    void foundRead(std::uint8_t found);
    void end();
    void writeEnd();
    std::uint8_t relayControl(bool on) const { return board::withRelay(m_pins, 0, on); }

    board_link::BoardLink& m_board;
    QTimer* m_timer;
    std::function<void()> m_stopGenerator;
    std::chrono::milliseconds m_hold = kDefaultHold;
    std::uint32_t m_data = 0;
    std::optional<std::uint32_t> m_control;
    std::uint8_t m_found = 0;
    board::PinMap m_pins{};
    std::vector<WiringLine> m_lines;
    std::optional<int> m_line;
    // A stop that came during a transfer, or before the byte found was read: the end is written
    // once both are over.
    bool m_endPending = false;
    bool m_readPending = false;
};

}  // namespace quellar::window::port_tools
