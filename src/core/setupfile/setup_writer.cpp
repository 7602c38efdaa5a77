#include "setupfile/setup_writer.h"

#include <string_view>
#include <utility>

#include "numtext/numtext.h"
#include "setupfile/cp1250.h"

namespace quellar::setupfile {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A text that the field reader would not return as it stands, put in quotes where that helps.
std::string asField(const std::string& text) {
    const bool misread = text.find(',') != std::string::npos || text.starts_with(' ');
    if (misread && text.find('"') == std::string::npos) {
        return '"' + text + '"';
    }
    return text;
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
