#pragma once

// A port failure's message for a test's checks: empty when there is none.

#include <optional>
#include <string>

#include "core/port/port_faults.h"

namespace quellar::testing {

inline std::string messageOf(const std::optional<port::PortFailure>& failure) {
    return failure ? failure->message : std::string();
}

}  // namespace quellar::testing
