/*
 * Formats port writes as record lines and parses them back. The parser eats each line from the
 * front, field by field, so recordLine and parseLine must change together.
 */
#include "core/port/port_record.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace quellar::port {

namespace {

// The 0x prefix is stripped by hand because std::from_chars accepts none in base 16. After a
// failure `text` may already have lost it, so the caller must give up the line.
template <typename Number>
bool takeNumber(std::string_view& text, Number& number, int base) {
    if (base == 16) {
        if (!text.starts_with("0x")) {
            return false;
        }
        text.remove_prefix(2);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc{} || end == text.data()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool takeBlank(std::string_view& text) {
    if (!text.starts_with(' ')) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

std::optional<RecordedWrite> parseLine(std::string_view text) {
    long long time = 0;
    int writer = 0;
    std::uint32_t address = 0;
    unsigned value = 0;
    // The range check comes before the cast to a byte, which would turn 0x1FF into 0xFF. Text left
    // after the value also makes the line bad.
    if (!takeNumber(text, time, 10) || !takeBlank(text) || !takeNumber(text, writer, 10) ||
        !takeBlank(text) || !takeNumber(text, address, 16) || !takeBlank(text) ||
        !takeNumber(text, value, 16) || !text.empty() || value > 0xFF) {
        return std::nullopt;
    }
    return RecordedWrite{
        {address, static_cast<std::uint8_t>(value), std::chrono::nanoseconds(time)}, writer};
}

}  // namespace

std::string recordLine(const PortWrite& write, int writer) {
    // The longest line fits: 20 characters of time, 11 of writer, 10 of address, 4 of value, three
    // blanks and the line end make 49.
    char line[80];
    const int length = std::snprintf(
        line, sizeof line, "%lld %d 0x%X 0x%02X\n", static_cast<long long>(write.time.count()),
        writer, static_cast<unsigned>(write.address), static_cast<unsigned>(write.value));
    return {line, static_cast<std::size_t>(length)};
}

PortRecord readPortRecord(std::istream& in) {
    PortRecord record;
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline reaches the end of the stream only when it found no line end, which marks a last
        // line cut short.
        const std::optional<RecordedWrite> parsed = in.eof() ? std::nullopt : parseLine(line);
        if (!parsed) {
            record.badLine = number;
            break;
        }
        record.writes.push_back(*parsed);
    }
    return record;
}

std::vector<PortWrite> portWrites(const PortRecord& record) {
    std::vector<PortWrite> writes;
    writes.reserve(record.writes.size());
    for (const RecordedWrite& recorded : record.writes) {
        writes.push_back(recorded.write);
    }
    return writes;
}

}  // namespace quellar::port
