/*
 * Cuts the bytes into values with one forward-moving position that wholeLine() and field() share,
 * so both can be used in turn on the same input. The returned views point into the caller's bytes,
 * which must outlive them. The end of a value is recorded before its delimiter is consumed, so a
 * caller can measure the value without its line end.
 */
#include "core/setupfile/field_reader.h"

namespace quellar::setupfile {
namespace {

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kFieldEnds = ",\r\n";
constexpr std::string_view kQuoteEnds = "\"\r\n";

}  // namespace

void FieldReader::skipLineEnd() {
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r') {
        ++m_pos;
        // CR LF has to go as a pair: an LF left behind would read as an additional empty value.
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
            ++m_pos;
        }
    } else if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
        ++m_pos;
    }
}

std::size_t FieldReader::findFirstOf(std::string_view stops) const {
    const std::size_t found = m_bytes.find_first_of(stops, m_pos);
    return found == std::string_view::npos ? m_bytes.size() : found;
}

std::optional<std::string_view> FieldReader::wholeLine() {
    if (m_pos >= m_bytes.size()) {
        return std::nullopt;
    }
    const std::size_t end = findFirstOf(kLineEnds);
    const std::string_view line = m_bytes.substr(m_pos, end - m_pos);
    m_pos = end;
    m_valueEnd = end;
    skipLineEnd();
    return line;
}

std::optional<std::string_view> FieldReader::field() {
    while (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ') {
        ++m_pos;
    }
    if (m_pos >= m_bytes.size()) {
        // The blanks stay consumed although no value is returned; readSetupFile() uses that to
        // tell an overlong run of blanks from a file that ended.
        return std::nullopt;
    }
    std::string_view value;
    if (m_bytes[m_pos] == '"') {
        ++m_pos;
        const std::size_t end = findFirstOf(kQuoteEnds);
        value = m_bytes.substr(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
            ++m_pos;
            // For the bytes "a,b"x,c the value is a,b, the x is passed over here, and the next
            // field is c.
            m_pos = findFirstOf(kFieldEnds);
        }
    } else {
        const std::size_t end = findFirstOf(kFieldEnds);
        value = m_bytes.substr(m_pos, end - m_pos);
        m_pos = end;
    }
    m_valueEnd = m_pos;
    // One delimiter goes per field, so "1," followed by a line end and "2" gives "1", an empty
    // field and "2".
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == ',') {
        ++m_pos;
    } else {
        skipLineEnd();
    }
    return value;
}

}  // namespace quellar::setupfile
