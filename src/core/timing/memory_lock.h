#pragma once

#include <cstddef>

namespace quellar::timing {

// Faults in and locks a buffer that a timing thread will use; false when the system's limit on
// locked memory refused (the buffer is then used unlocked).
bool lockInMemory(const void* data, std::size_t size);

}  // namespace quellar::timing
