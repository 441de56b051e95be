#include "remote/IPData.h"

#include "engine/data/JsonRecord.h"

bool IPData::isCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

bool IPData::FromJson(std::string_view text, IPData& out, std::string& error) {
    IPData read;
    if (!engine::JsonRecord()
             .field("countryCode", read.countryCode)
             .field("status", read.status)
             .read(text, error))
        return false;
    // The code is kept in the preference store and trusted on later starts, so a code given must be
    // a code. An empty one is kept as the reply says (it blocks nobody, and the next start asks again).
    if (!read.countryCode.empty() && !isCountryCode(read.countryCode)) {
        error = "the reply's country code is not two capital letters";
        return false;
    }
    out = std::move(read);
    return true;
}
