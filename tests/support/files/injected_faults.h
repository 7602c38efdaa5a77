#pragma once

#include <cstddef>
#include <string>

// One failure of a system call on the files whose path contains a given part, armed by a test
// and disarmed at the end of its scope; and a count of the calls that make a file lasting.
namespace quellar::testing {

enum class FaultyCall { Read, Write, Fsync, Close, Rename };

struct Fault {
    FaultyCall call = FaultyCall::Write;
    std::string pathPart;        // the file (or, for Rename, either name) must contain this
    std::size_t afterBytes = 0;  // Read and Write: the bytes that still pass before the failure
    int error = 5;               // the errno the call fails with (EIO)
};

class InjectedFault {
  public:
    explicit InjectedFault(Fault fault);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    // How many times the call has failed so far.
    int failures() const;
};

// The syncs and renames on the files whose path contains a given part, counted while it lives:
// how often a file there was put anew onto the medium.
class CountedCalls {
  public:
    explicit CountedCalls(std::string pathPart);
    ~CountedCalls();
    CountedCalls(const CountedCalls&) = delete;
    CountedCalls& operator=(const CountedCalls&) = delete;

    int fsyncs() const;   // fsync and fdatasync, of files and of folders
    int renames() const;  // either name counts
};

}  // namespace quellar::testing
