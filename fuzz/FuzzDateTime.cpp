// The stored date of leaving ("DateOfExit") on any text: a text that reads gives a real date whose
// text form reads back to the same moment; one that does not read gives nothing. The local form
// (the --clock option) reads or refuses likewise.
#include "engine/platform/Device.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto read = engine::Device::parseDateTime(text)) {
        if (read->month < 1 || read->month > 12 || read->day < 1 || read->day > 31 || read->hour < 0 ||
            read->hour > 23 || read->minute < 0 || read->minute > 59 || read->second < 0 || read->second > 59)
            __builtin_trap();
        auto again = engine::Device::parseDateTime(engine::Device::formatDateTime(*read));
        if (!again || !(*again == *read)) __builtin_trap();
        (void)read->unixSeconds();  // any date that reads can be counted in seconds
    }
    (void)engine::Device::parseLocalDateTime(text);
    return 0;
}
