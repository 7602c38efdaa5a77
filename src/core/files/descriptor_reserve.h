#pragma once

#include <array>

namespace quellar::files {

// File descriptors held from start-up for the last writes of the program, so that a process
// that has run into its open-file limit can still keep what must not be lost: released just
// before those writes, the numbers are free for them.
class DescriptorReserve {
  public:
    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    // Frees the descriptors; later calls do nothing.
    void release();
    // How many descriptors are held.
    int held() const;

    // A replacing write needs two at once: the new file and its folder.
    static constexpr int kCount = 2;

  private:
    std::array<int, kCount> m_descriptors{};
};

}  // namespace quellar::files
