// The country lookup reply on any text: a reply that reads gives a country code that is empty or
// two capital letters (it is kept and trusted on later starts); one that does not read changes
// nothing.
#include "remote/IPData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    IPData record{"XX", "before"};
    std::string error;
    if (!IPData::FromJson(text, record, error)) {
        if (error.empty() || record.countryCode != "XX" || record.status != "before") __builtin_trap();
        return 0;
    }
    const std::string& code = record.countryCode;
    bool isCode = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    if (!code.empty() && !isCode) __builtin_trap();
    return 0;
}
