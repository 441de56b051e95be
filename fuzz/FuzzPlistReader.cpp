// The tree property-list reader on any text: a failure leaves the map empty and says why; a success
// can be walked to the bottom (dictionaries and arrays nest no deeper than the reader allows).
#include "core/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void walk(const PlistValue& value, int depth);

void walk(const PlistReader& dict, int depth) {
    if (depth > PlistReader::kMaxDepth + 1) __builtin_trap();
    for (std::size_t i = 0; i < dict.size(); ++i) {
        const auto& [key, value] = dict.entry(i);
        if (dict.find(key) != &value) __builtin_trap();  // first-occurrence order and lookup agree
        walk(value, depth);
    }
}

void walk(const PlistValue& value, int depth) {
    if (const PlistReader* d = value.asDict()) walk(*d, depth + 1);
    if (const PlistValue::Array* a = value.asArray()) {
        if (depth > PlistReader::kMaxDepth + 1) __builtin_trap();
        for (const PlistValue& v : *a)
            walk(v, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PlistReader list;
    if (!list.Load(text)) {
        if (!list.empty() || list.error().empty()) __builtin_trap();
        return 0;
    }
    walk(list, 1);
    return 0;
}
