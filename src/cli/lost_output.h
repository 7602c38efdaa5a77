#pragma once

// Output to a standard descriptor that the caller closed.

#include <ostream>
#include <streambuf>

namespace quellar::cli {

// While it lives, every write to `stream` fails, as a write to a closed descriptor does, when
// `lost` is set: the caller closed the descriptor, and the /dev/null that now holds its number
// (files/standard_descriptors.h) must not make the lost output look written. A stream that is
// written nothing stays good. The stream's own buffer is put back at the end.
class LostOutput {
  public:
    LostOutput(std::ostream& stream, bool lost);
    ~LostOutput();
    LostOutput(const LostOutput&) = delete;
    LostOutput& operator=(const LostOutput&) = delete;

  private:
    class Refusing final : public std::streambuf {
      protected:
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char_type*, std::streamsize) override { return 0; }
    };

    std::ostream& m_stream;
    Refusing m_refusing;
    std::streambuf* m_kept = nullptr;
};

}  // namespace quellar::cli
