/*
 * Walks text one UTF-8 sequence at a time, and both public functions rest on the same decoder. The
 * check stops at the first sequence that cannot be shown as it is; the converter copies good
 * sequences and writes the others as escapes. The two agree: text passes the check exactly when
 * the unquoted conversion would return it unchanged.
 */
#include "engine/core/PrintableText.h"

#include <cstdint>

namespace engine {

namespace {

// The length of the valid UTF-8 sequence at `at` (1 for ASCII), or 0 when the bytes are not UTF-8
// (overlong forms, surrogates and code points beyond U+10FFFF included). `codePoint` gets its value.
std::size_t sequenceAt(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char first = byte(0);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    // The lead byte gives the length: 0xC3 starts 2 bytes, 0xE2 starts 3. A continuation byte
    // (0x80 to 0xBF) cannot start a sequence and gets 0.
    std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    if (length == 0 || first > 0xF4 || at + length > text.size()) return 0;
    // The shift leaves the lead byte's payload bits: 0xE2 & 0x0F is 2, and the bytes 0x82 0xAC
    // then bring it to 0x82 and 0x20AC.
    codePoint = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length. The bytes 0xC0 0xAF decode to 0x2F, below the 0x80 that two bytes must
    // reach, so they are refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

}  // namespace

bool isPrintableText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        std::size_t length = sequenceAt(text, at, codePoint);
        if (length == 0 || (isControl(codePoint) && codePoint != '\t')) return false;
        at += length;
    }
    return true;
}

std::string printableText(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size() + (quoted ? 2 : 0));
    if (quoted) out += '"';
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        std::size_t length = sequenceAt(text, at, codePoint);
        if (length == 0) {
            // Steps over one byte only, so a valid character right after a stray byte is still
            // decoded.
            appendHex(out, static_cast<unsigned char>(text[at++]));
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += quoted ? "\\t" : "\t";
        } else if (quoted && (codePoint == '"' || codePoint == '\\')) {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (isControl(codePoint)) {
            // Escapes the encoded bytes, not the code point: U+0085 becomes \xc2\x85.
            for (std::size_t i = 0; i < length; ++i)
                appendHex(out, static_cast<unsigned char>(text[at + i]));
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    if (quoted) out += '"';
    return out;
}

}  // namespace engine
