#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/port/port.h"
#include "core/port/port_faults.h"
#include "core/port/port_open_result.h"
#include "core/timing/system_clock.h"

namespace quellar::port {

// The simulated port, with every write appended to a record file (link/port_record.h) as it
// happens: one write(2) per register write, so the record is complete up to the last write even
// when the process is killed, and the writes of two processes on one record never interleave
// within a line. Used to see what reached the port without a board, also after a crash.
class RecordFilePort final : public Port {
  public:
    enum class Start {
        Fresh,     // the record starts empty; the registers read 0 until written
        Continue,  // the record is appended to; each register reads its last recorded value
    };
    static PortOpenResult<RecordFilePort> open(const std::string& path, Start start);
    ~RecordFilePort() override;
    RecordFilePort(const RecordFilePort&) = delete;
    RecordFilePort& operator=(const RecordFilePort&) = delete;

    std::uint8_t read(std::uint32_t address) override;
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<PortFailure> takeFailure() override { return m_faults.take(); }

  private:
    RecordFilePort(std::string path, int descriptor);

    std::string m_path;
    int m_descriptor;
    int m_writer;
    timing::SystemClock m_clock;
    std::map<std::uint32_t, std::uint8_t> m_registers;
    PortFaults m_faults;
};

}  // namespace quellar::port
