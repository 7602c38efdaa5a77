#pragma once

#include <memory>
#include <string>

namespace quellar::port {

// A port back-end that was opened, or the reason it could not be, written for the operator with
// the step that fixes it.
template <typename PortType>
struct PortOpenResult {
    std::unique_ptr<PortType> port;  // null exactly when `failure` is set
    std::string failure;
};

}  // namespace quellar::port
