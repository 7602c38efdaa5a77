/*
 * Turns the raw bytes of a notes file into text with uniform line ends. composeInfoText first cuts
 * the bytes to the size limit, then decodes them, then splits at CR; the cut has to come before
 * the decoding because the limit counts file bytes. The functions keep no state.
 */
#include "core/app/info_text.h"

#include <cstdint>

#include "core/setupfile/cp1250.h"

namespace quellar::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at the start of `bytes`, 0 when there is none:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t sequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // Reads the first byte unasked, so `bytes` must not be empty; isValidUtf8 sees to that with
    // its loop condition.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Bounds of the second byte, narrowed below for four leads: E0 80 would begin an overlong
    // form, so E0 needs at least A0, and ED A0 would begin a surrogate, so ED stops at 9F.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

// The part of an overlong file that ends with its last complete line.
std::string_view withinLimit(std::string_view bytes) {
    if (bytes.size() <= kMaxInfoFileBytes) {
        return bytes;
    }
    const std::string_view kept = bytes.substr(0, kMaxInfoFileBytes);
    // Ending at a CR also keeps the cut from splitting a UTF-8 character, which would send the
    // whole text to the code page branch.
    const std::size_t lastEnd = kept.rfind('\r');
    return lastEnd == std::string_view::npos ? std::string_view{} : kept.substr(0, lastEnd + 1);
}

std::string decode(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        if (bytes.starts_with(kByteOrderMark)) {
            bytes.remove_prefix(kByteOrderMark.size());
        }
        return std::string(bytes);
    }
    return setupfile::cp1250::toUtf8(bytes);
}

}  // namespace

std::string composeInfoText(std::string_view fileBytes) {
    const std::string text = decode(withinLimit(fileBytes));
    std::string composed;
    composed.reserve(text.size() + text.size() / 8 + 2);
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
        // Without this the LF of a CR LF would stay at the head of the next line.
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return composed;
}

}  // namespace quellar::app
