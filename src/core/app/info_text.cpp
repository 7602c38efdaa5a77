/*
 * Makes the page's text from the raw bytes of the file: first the cut to the size limit, then the
 * decoding, then the line ends. The cut has to come first and fall on a line end, because a cut
 * inside a multi-byte character would make a valid UTF-8 file fail the test and be read as code
 * page 1250. The notices for files that cannot be shown are made apart from this path.
 */
#include "core/app/info_text.h"

#include "core/app/utf8_text.h"
#include "core/setupfile/cp1250.h"

namespace quellar::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kOverlongNotice =
    QUELLAR_TRANSLATE_NOOP("Quellar", "Az Info.txt hosszabb 1 MiB-nál, csak az eleje látszik.");

// The part of an overlong file that ends with its last complete line.
std::string_view withinLimit(std::string_view bytes) {
    if (bytes.size() <= kMaxInfoFileBytes) {
        return bytes;
    }
    const std::string_view kept = bytes.substr(0, kMaxInfoFileBytes);
    // With "ab\rcd" kept, the CR is at 2 and 3 bytes remain. No CR within the limit leaves
    // nothing, and the page then holds the notice alone.
    const std::size_t lastEnd = kept.rfind('\r');
    return lastEnd == std::string_view::npos ? std::string_view{} : kept.substr(0, lastEnd + 1);
}

std::string decode(std::string_view bytes) {
    // Plain ASCII passes this test too.
    if (isUtf8(bytes)) {
        if (bytes.starts_with(kByteOrderMark)) {
            bytes.remove_prefix(kByteOrderMark.size());
        }
        return std::string(bytes);
    }
    return setupfile::cp1250::toUtf8(bytes);
}

}  // namespace

std::string infoFaultNotice(InfoFileFault fault) {
    std::string_view notice;
    switch (fault) {
        case InfoFileFault::Folder:
            notice = QUELLAR_TRANSLATE_NOOP("Quellar",
                                            "Az Info.txt nem mutatható meg: mappa, nem fájl.");
            break;
        case InfoFileFault::NotAFile:
            notice = QUELLAR_TRANSLATE_NOOP(
                "Quellar",
                "Az Info.txt nem mutatható meg: nem közönséges fájl (például cső vagy eszköz).");
            break;
        case InfoFileFault::Unreadable:
            notice = QUELLAR_TRANSLATE_NOOP(
                "Quellar",
                "Az Info.txt nem mutatható meg: nem olvasható (nincs rá olvasási jog, vagy "
                "olvasási hiba történt).");
            break;
    }
    return i18n::translate("Quellar", notice);
}

std::string composeInfoText(std::string_view fileBytes) {
    const std::string text = decode(withinLimit(fileBytes));
    std::string composed;
    // Only an estimate of the growth by added LFs; a text of very short lines just makes the
    // string grow again.
    composed.reserve(text.size() + text.size() / 8 + 2);
    // The raw size is tested, since `text` has already been cut.
    if (fileBytes.size() > kMaxInfoFileBytes) {
        composed += i18n::translate("Quellar", kOverlongNotice);
        composed += "\r\n\r\n";
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            composed.append(text, start);
            composed += "\r\n";
            break;
        }
        composed.append(text, start, end - start);
        composed += "\r\n";
        start = end + 1;
        // Skipping the LF of a CR LF keeps it from opening the next line: "a\r\nb" gives "a" and
        // "b", each with one CR LF. An ending at the very end of the text adds no empty line.
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return composed;
}

}  // namespace quellar::app
