#include "core/numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace quellar::numtext {
namespace {

// Reads a text the way the board's tools always have: blanks, tabs and line feeds count for
// nothing wherever they stand, so "1 2" is twelve. Any other character, a carriage return
// included, is significant.
class Reader {
  public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // The next significant character, or '\0' at the end of the text.
    char peek() {
        while (m_pos < m_text.size() && isSkipped(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    void advance() { ++m_pos; }

  private:
    static bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    if (isDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 99;
}

// "&H..." or "&O...", the reader standing just after the '&'. The digits form an unsigned
// value: exact up to 2^53, rounded beyond, and +inf once past the range of a double (a run of
// more than 256 hexadecimal digits), so no length of input can fail.
double readRadixNumber(Reader& in) {
    const char prefix = in.peek();
    int radix = 0;
    if (prefix == 'H' || prefix == 'h') {
        radix = 16;
    } else if (prefix == 'O' || prefix == 'o') {
        radix = 8;
    } else {
        return 0.0;
    }
    in.advance();
    double value = 0.0;
    for (int d = digitValue(in.peek()); d < radix; d = digitValue(in.peek())) {
        value = value * radix + d;
        in.advance();
    }
    return value;
}

// Beyond this many significant digits the rest only tells whether the value lies above a
// rounding tie; a sticky digit keeps that knowledge while the digit string stays short.
constexpr std::size_t kMaxSignificantDigits = 800;

// Exponents saturate here, far beyond where a double overflows or underflows to zero.
constexpr long long kExponentLimit = 1'000'000'000;

// A decimal number read from the text, value = digits x 10^scale, digits without leading zeros.
struct Decimal {
    bool negative = false;
    bool sticky = false;
    std::string digits;
    long long scale = 0;

    void addDigit(char c, bool afterPoint) {
        if (digits.empty() && c == '0') {
            scale -= afterPoint ? 1 : 0;
            return;
        }
        if (digits.size() < kMaxSignificantDigits) {
            digits.push_back(c);
            scale -= afterPoint ? 1 : 0;
            return;
        }
        sticky = sticky || c != '0';
        scale += afterPoint ? 0 : 1;
    }
};

void readMantissa(Reader& in, Decimal& number) {
    const char sign = in.peek();
    if (sign == '+' || sign == '-') {
        number.negative = sign == '-';
        in.advance();
    }
    bool afterPoint = false;
    for (char c = in.peek();; c = in.peek()) {
        if (isDecimalDigit(c)) {
            number.addDigit(c, afterPoint);
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            return;
        }
        in.advance();
    }
}

// An exponent letter without digits adds nothing: the number ends before it.
long long readExponent(Reader& in) {
    const char letter = in.peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') {
        return 0;
    }
    in.advance();
    bool negative = false;
    const char sign = in.peek();
    if (sign == '+' || sign == '-') {
        negative = sign == '-';
        in.advance();
    }
    long long exponent = 0;
    for (char c = in.peek(); isDecimalDigit(c); c = in.peek()) {
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        in.advance();
    }
    return negative ? -exponent : exponent;
}

// Overflow gives an infinity and underflow zero, the way IEEE arithmetic itself ends up.
double magnitudeOf(const Decimal& number) {
    std::string digits = number.digits;
    long long scale = number.scale;
    if (number.sticky) {
        digits.push_back('1');
        scale -= 1;
    }
    // The value lies in [10^(leading - 1), 10^leading).
    const long long leading = static_cast<long long>(digits.size()) + scale;
    if (leading > 310) {
        return std::numeric_limits<double>::infinity();
    }
    if (leading < -330) {
        return 0.0;
    }
    const std::string text = digits + 'e' + std::to_string(scale);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

}  // namespace

double numericValue(std::string_view text) {
    Reader in(text);
    if (in.peek() == '&') {
        in.advance();
        return readRadixNumber(in);
    }
    Decimal number;
    readMantissa(in, number);
    if (number.digits.empty()) {
        return 0.0;
    }
    number.scale += readExponent(in);
    const double magnitude = magnitudeOf(number);
    return number.negative ? -magnitude : magnitude;
}

std::string numberText(double value) {
    if (std::isnan(value)) {
        return " NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? " Inf" : "-Inf";
    }
    if (value == 0.0) {
        return " 0";
    }
    // Fifteen significant digits, correctly rounded from the binary value (an exact tie goes to
    // the even digit); a carry into the next power of ten shows up in the exponent.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = value < 0 ? "-" : " ";
    if (exponent < -4 || exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        const std::string power = std::to_string(std::abs(exponent));
        text += exponent < 0 ? "E-" : "E+";
        text += power.size() < 2 ? "0" + power : power;
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits + std::string(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    } else {
        text += '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}

std::string cut(double value, std::size_t n) {
    std::string text = numberText(value);
    if (text.front() == ' ') {
        text.erase(0, 1);
    }
    return text.substr(0, n);
}

double wholeNumber(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Explicit rather than nearbyint, so that no rounding mode set elsewhere can change it.
    // value - floor(value) is exact for every double.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace quellar::numtext
