#include "core/files/descriptor_reserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace quellar::files {

DescriptorReserve::DescriptorReserve() {
    for (int& fd : m_descriptors) {
        fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
}

DescriptorReserve::~DescriptorReserve() {
    release();
}

void DescriptorReserve::release() {
    for (int& fd : m_descriptors) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

int DescriptorReserve::held() const {
    int count = 0;
    for (const int fd : m_descriptors) {
        count += fd >= 0 ? 1 : 0;
    }
    return count;
}

}  // namespace quellar::files
