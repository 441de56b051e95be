#pragma once
// Character checks shared by the networks' identifier forms.

#include <cstddef>
#include <string_view>

namespace identifier_form {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool isLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// `count` characters, each passing `test`.
template <class Test>
bool all(std::string_view text, std::size_t count, Test test) {
    if (text.size() != count) return false;
    for (char c : text)
        if (!test(c)) return false;
    return true;
}

}  // namespace identifier_form
