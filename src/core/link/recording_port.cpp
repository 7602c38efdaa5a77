#include "link/recording_port.h"

#include <utility>

namespace quellar::link {

RecordingPort::RecordingPort(std::unique_ptr<Port> inner, Clock& clock)
    : inner_(std::move(inner)), clock_(clock) {}

void RecordingPort::write(std::uint32_t address, std::uint8_t value) {
    inner_->write(address, value);
    if (recording_) {
        trace_.push_back({address, value, clock_.now()});
    }
}

}  // namespace quellar::link
