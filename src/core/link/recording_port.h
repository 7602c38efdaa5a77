#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/clock.h"
#include "link/port.h"
#include "link/port_write.h"

namespace quellar::link {

// Any port, with a trace of the writes that reach it while recording is on: address, value and
// the time at which the write had returned. Reads pass through unrecorded. With recording off a
// write costs one flag test, so the decorator can stay in place for the whole run.
class RecordingPort final : public Port {
  public:
    RecordingPort(std::unique_ptr<Port> inner, Clock& clock);

    std::uint8_t read(std::uint32_t address) override { return inner_->read(address); }
    void write(std::uint32_t address, std::uint8_t value) override;
    std::optional<std::string> takeFailure() override { return inner_->takeFailure(); }

    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<PortWrite>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

    Port& inner() { return *inner_; }

  private:
    std::unique_ptr<Port> inner_;
    Clock& clock_;
    bool recording_ = false;
    std::vector<PortWrite> trace_;
};

}  // namespace quellar::link
