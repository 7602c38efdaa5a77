#include "core/setupfile/setup_writer.h"

#include <string_view>
#include <utility>

#include "core/numtext/numtext.h"
#include "core/setupfile/cp1250.h"

namespace quellar::setupfile {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The field reader would not return the text as it stands: it would end at the comma, skip
// the blanks or take the quote for the start of a quoted field.
bool needsQuotes(std::string_view text) {
    return text.find(',') != std::string_view::npos || text.starts_with(' ') ||
           text.starts_with('"');
}

// A text that holds a quote cannot be quoted; storableField() keeps the window from making one
// that would need it.
std::string asField(const std::string& text) {
    const bool quotable = text.find('"') == std::string::npos;
    return needsQuotes(text) && quotable ? '"' + text + '"' : text;
}

class LineWriter {
  public:
    void line(const std::string& utf8) {
        m_bytes += cp1250::fromUtf8(utf8);
        m_bytes += kLineEnd;
    }

    std::string take() { return std::move(m_bytes); }

  private:
    std::string m_bytes;
};

}  // namespace

bool storableField(std::string_view text) {
    const bool quoted = text.find('"') != std::string_view::npos;
    return text.find_first_of("\r\n") == std::string_view::npos && !(quoted && needsQuotes(text));
}

std::string writeSetupFile(const SetupLines& lines) {
    LineWriter out;
    // Lines 1 and 2 are read back as whole lines, the others as fields.
    for (std::size_t i = 0; i < lines.parameterTexts.size(); ++i) {
        out.line(i < 2 ? lines.parameterTexts[i] : asField(lines.parameterTexts[i]));
    }
    out.line(numtext::numberText(lines.function));
    out.line(asField(lines.ut));
    out.line(asField(lines.tures));
    out.line(asField(lines.verz));
    for (const std::string& part : lines.firmwareVersion) {
        out.line(numtext::numberText(numtext::numericValue(part)));
    }
    for (const bool checked : lines.fullStep) {
        out.line(checked ? "E" : "F");
    }
    return out.take();
}

}  // namespace quellar::setupfile
