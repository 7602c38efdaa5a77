#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reading a setup file into its 22 values, in file order.
namespace quellar::setupfile {

inline constexpr std::size_t kLineCount = 22;

// No setup file comes near this size before its 22nd value ends; a longer stretch means the
// file is something else. The window reads at most one byte more than this.
inline constexpr std::size_t kMaxSetupFileBytes = std::size_t{1} << 20;

enum class ReadEnd {
    Complete,    // all 22 values were read
    EndedEarly,  // the bytes ran out first; the values read so far are valid
    TooLong,     // the limit was passed before value 22 ended; the values before it are valid
};

struct ReadResult {
    // UTF-8, at most 22, in file order: lines 1 and 2 whole, then the 20 delimited fields.
    std::vector<std::string> values;
    // The line of the file each value starts on, counted from 1, for telling the operator which
    // one a value came from; lines end at CR LF, a lone CR or a lone LF, as the reader takes them.
    std::vector<std::size_t> lines;
    ReadEnd end = ReadEnd::EndedEarly;
    // Bytes up to the end of the last value read; nothing after value 22 is ever looked at.
    std::size_t consumed = 0;
};

// Lines 1 and 2 are read as whole lines, the other 20 values as delimited fields (see
// FieldReader); each is decoded from code page 1250.
ReadResult readSetupFile(std::string_view bytes, std::size_t maxBytes = kMaxSetupFileBytes);

}  // namespace quellar::setupfile
