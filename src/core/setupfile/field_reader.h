#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Splits the bytes of a setup file the way the board's tools read it: whole lines, or fields
// delimited by commas and line ends. Files edited by hand on other systems are common, so a
// line may end in CR LF, a lone CR or a lone LF.
namespace quellar::setupfile {

class FieldReader {
  public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    // The bytes up to the next line end, without it; the line end is consumed. A last line
    // without a line end counts too. Nothing when no byte is left.
    std::optional<std::string_view> wholeLine();

    // The next delimited field. Blanks before it are skipped. An unquoted field ends at a comma,
    // a line end or the end of the bytes, and its delimiter is consumed. A field that starts
    // with a double quote runs to the next double quote, without the quotes; whatever follows
    // the closing quote up to the delimiter is dropped. A quote left open ends at the line end,
    // so that a stray quote spoils one value instead of pulling the following lines into it.
    // An empty line is an empty field. Nothing when only blanks or no bytes are left.
    std::optional<std::string_view> field();

    // How many bytes have been read so far.
    std::size_t consumed() const { return m_pos; }
    // Where the last value returned ends: the offset of the delimiter or line end after it (for
    // a quoted field, after whatever followed the closing quote), the end of the bytes if none.
    std::size_t valueEnd() const { return m_valueEnd; }

  private:
    // Consumes CR LF, a lone CR or a lone LF at the current position, if there is one.
    void skipLineEnd();
    std::size_t findFirstOf(std::string_view stops) const;

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_valueEnd = 0;
};

}  // namespace quellar::setupfile
