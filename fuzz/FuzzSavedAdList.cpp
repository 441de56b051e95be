// The reader of the saved house-advert list "CustomAdData.cad" on any bytes: a failure says why; a
// success numbers its adverts 0, 1, 2, ... and writes back to exactly the bytes it read.
#include "ads/AdInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<AdInfo> info = AdInfo::decode(bytes, why);
    if (!info) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    int expected = 0;
    for (const auto& [number, ad] : info->allAdsDic)
        if (number != expected++) __builtin_trap();
    if (info->encode() != bytes) __builtin_trap();
    return 0;
}
