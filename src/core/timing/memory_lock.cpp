#include "core/timing/memory_lock.h"

#include <sys/mman.h>

namespace quellar::timing {

bool lockInMemory(const void* data, std::size_t size) {
    return size == 0 || mlock(data, size) == 0;
}

}  // namespace quellar::timing
