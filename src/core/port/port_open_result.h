#pragma once

#include <memory>
#include <optional>

#include "core/port/port_faults.h"

namespace quellar::port {

// A port back-end that was opened, or the kind of failure why it could not be, with its message.
template <typename PortType>
struct PortOpenResult {
    std::unique_ptr<PortType> port;  // null exactly when `failure` is set
    std::optional<PortFailure> failure;
};

}  // namespace quellar::port
