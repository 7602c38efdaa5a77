#include "core/setupfile/setup_reader.h"

#include <optional>

#include "core/setupfile/cp1250.h"
#include "core/setupfile/field_reader.h"

namespace quellar::setupfile {
namespace {

// The first two values are read as whole lines, the rest as fields.
constexpr std::size_t kWholeLines = 2;

// The line ends in `bytes`, CR LF counted once.
std::size_t lineEnds(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

}  // namespace

ReadResult readSetupFile(std::string_view bytes, std::size_t maxBytes) {
    // One byte past the limit is enough to tell a file that is too long.
    const std::size_t visible = maxBytes < bytes.size() ? maxBytes + 1 : bytes.size();
    FieldReader reader(bytes.substr(0, visible));
    ReadResult result;
    std::size_t line = 1;
    while (result.values.size() < kLineCount) {
        const std::size_t start = reader.consumed();
        const std::optional<std::string_view> value =
            result.values.size() < kWholeLines ? reader.wholeLine() : reader.field();
        // Only what stands before the end of a value counts, not the line end after it.
        if (!value) {
            result.end = reader.consumed() > maxBytes ? ReadEnd::TooLong : ReadEnd::EndedEarly;
            break;
        }
        if (reader.valueEnd() > maxBytes) {
            result.end = ReadEnd::TooLong;
            break;
        }
        result.values.push_back(cp1250::toUtf8(*value));
        result.lines.push_back(line);
        result.consumed = reader.consumed();
        line += lineEnds(bytes.substr(start, result.consumed - start));
    }
    if (result.values.size() == kLineCount) {
        result.end = ReadEnd::Complete;
    }
    return result;
}

}  // namespace quellar::setupfile
