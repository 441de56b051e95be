// The flat property-list reader on any text: it returns a map or a failure, never more entries than
// keys, and keys and values without blanks at either end.
#include "remote/PlistDataBinary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto map = PlistDataBinary::ManipulateXMLString(text, &error);
    if (!map) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (const auto& [key, value] : *map) {
        if (!key.empty() && (blank(key.front()) || blank(key.back()))) __builtin_trap();
        if (!value.empty() && (blank(value.front()) || blank(value.back()))) __builtin_trap();
    }
    return 0;
}
