// The house adverts' documents on any text: the tree reader, then the take-over of an advert list.
// A list taken over numbers its adverts 0, 1, 2, ... and its saved form reads back unchanged.
#include "ads/AdInfo.h"
#include "core/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PlistReader list;
    if (!list.Load(text)) return 0;
    // The address list: entry "28" is the advert list's address, when it is a string.
    if (const PlistValue* address = list.find("28")) (void)address->asString();

    std::string why;
    std::optional<AdInfo> info = AdInfo::FromAdvertList(list, "https://fallback.example/app", "", why);
    if (!info) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    int expected = 0;
    for (const auto& [number, ad] : info->allAdsDic)
        if (number != expected++) __builtin_trap();
    std::optional<AdInfo> back = AdInfo::decode(info->encode(), why);
    if (!back || !(*back == *info)) __builtin_trap();
    return 0;
}
