#pragma once
// Checks shared by everything that takes a web address from outside (the web client, opening links).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::web {

/// The length of an "http://" or "https://" prefix (any letter case), or 0 for any other scheme.
inline std::size_t schemeLength(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (startsWith("https://")) return 8;
    if (startsWith("http://")) return 7;
    return 0;
}

/// Whether `url` holds a blank or a control character (never part of a well-formed address).
inline bool hasBlanksOrControls(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return true;
    }
    return false;
}

/// Longest address the game fetches or opens.
constexpr std::size_t kMaxAddressLength = 2048;

/// Why `url` is not an address the web client can fetch: "" when it is an http or https address
/// of at most kMaxAddressLength characters, without blanks or control characters, with a host and a
/// valid port (checked by the same parser the web client uses).
std::string addressProblem(std::string_view url);

}  // namespace engine::web
