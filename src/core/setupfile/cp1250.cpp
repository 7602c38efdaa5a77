/*
 * Converts text between code page 1250 and UTF-8 through one table, indexed by byte to decode and
 * searched by character to encode, so both directions agree. Bytes below 0x80 bypass the table
 * either way. Encoding first takes the input apart one UTF-8 sequence at a time, and a decoded
 * length of 0 marks a malformed spot. No state is kept between calls.
 */
#include "core/setupfile/cp1250.h"

#include <array>
#include <cstdint>

#include "core/text/text_pieces.h"

namespace quellar::setupfile::cp1250 {
namespace {

// The characters of the bytes 0x80..0xFF. The five unassigned bytes stand for the control
// character of their own number.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

char encode(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    // The position found gives the byte: U+0150 stands at index 0x55, so it becomes 0xD5.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

struct Decoded {
    char32_t character;
    std::size_t length;  // 0 when the bytes at this point are no well-formed sequence
};

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The caller keeps `pos` below the size, since the lead byte is read unchecked.
Decoded decodeUtf8At(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A stray continuation byte (0x80..0xBF) or a lead of 0xF8 and above ends here.
        return {0, 0};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() - pos < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[pos + i]);
        if (!isContinuation(byte)) {
            return {0, 0};
        }
        // Each continuation byte adds six bits: C5 91 gives 0x05, then 0x151.
        c = (c << 6) | (byte & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // C0 80 yields 0, below the two-byte minimum of 0x80; a four-byte lead can reach 0x1FFFFF,
    // hence the upper bound.
    if (c < smallest || surrogate || c > 0x10FFFF) {
        return {0, 0};
    }
    return {c, length};
}

}  // namespace

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, an upper byte would be negative and miss the table without this
        // cast.
        const auto b = static_cast<std::uint8_t>(byte);
        text::appendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kUpperHalf[b - 0x80]});
    }
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Decoded d = decodeUtf8At(utf8, pos);
        if (d.length == 0) {
            out += '?';
            ++pos;
            continue;
        }
        out += encode(d.character);
        pos += d.length;
    }
    return out;
}

}  // namespace quellar::setupfile::cp1250
