#pragma once
// The player's country as the lookup service reports it.

#include <string>
#include <string_view>

struct IPData {
    std::string countryCode;  // two-letter code, e.g. "PK"
    std::string status;       // "success" when the lookup worked

    /// Reads a lookup reply ({"status": "...", "countryCode": "..", ...}): fields are filled by name
    /// and other members ignored. False, with `error` set, for text that is not a JSON object, a
    /// field of the wrong type, or a country code that is neither empty nor two capital letters.
    static bool FromJson(std::string_view text, IPData& out, std::string& error);
    /// Two capital letters.
    static bool isCountryCode(std::string_view code);
};
