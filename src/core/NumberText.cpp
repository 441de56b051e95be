/*
 * Parses decimal integers and floats from text without accepting anything left over. Both parsers
 * trim blanks, take off one optional sign, check the remaining characters and apply the sign at
 * the end. The output is written only on success, so a caller's earlier value survives a failure.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The result is a view into the caller's text, so it must not outlive that text. Text made only of
// blanks becomes empty.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool parseInt32Text(std::string_view text, int& out) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int because -2147483648 is valid and its sign is
        // applied later. Checking after each digit keeps the next multiplication by ten well
        // inside long long.
        if (value > 2147483648LL) return false;  // stops long texts from overflowing
    }
    if (negative) value = -value;
    // Turns away 2147483648 without a minus sign, which the loop lets through.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFloat32Text(std::string_view text, float& out) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Checked by hand first: from_chars would also take "inf", "nan" and hexadecimal forms.
    std::size_t i = 0, digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not. A second
    // sign, as in "+-5", also ends here.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    float value = 0.0f;
    // from_chars does not take a leading plus, which is one reason the sign was removed before.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow rounds to zero; overflow is not a float.
        double d = std::strtod(std::string(text).c_str(), nullptr);
        // The range error alone does not tell too large from too small, so the size of the double
        // decides: "1e60" is refused, "1e-60" becomes zero.
        if (std::fabs(d) > 1.0) return false;
        value = 0.0f;
    } else if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}
