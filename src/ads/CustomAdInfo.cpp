/*
 * Builds one advert from its dictionary by starting with defaults and overwriting them with the
 * keys present. The first value of the wrong kind ends the reading, so a half-filled advert is not
 * returned.
 */
#include "ads/CustomAdInfo.h"

#include "core/PlistReader.h"

std::optional<CustomAdInfo> CustomAdInfo::FromListEntry(const PlistReader& entry,
                                                        const std::string& fallbackAppLink,
                                                        const std::string& fallbackPictureLink,
                                                        std::string& error) {
    CustomAdInfo info;
    // Set first, so a missing key leaves the fallback in place. A key that is present wins even
    // when its string is empty.
    info.adStoreLink = fallbackAppLink;
    info.adSsLink = fallbackPictureLink;
    if (const PlistValue* v = entry.find("AdVersion")) {
        const float* version = v->asFloat();
        if (!version) {
            error = "\"AdVersion\" is not a real";
            return std::nullopt;
        }
        info.adVersion = *version;
    }
    if (const PlistValue* v = entry.find("IsFramed")) {
        const bool* framed = v->asBool();
        // Tests the pointer, not the value: a stored false is valid and gives a non-null pointer.
        if (!framed) {
            error = "\"IsFramed\" is not true or false";
            return std::nullopt;
        }
        info.isFramed = *framed;
    }
    // Pairs each key with the member it fills, so both links follow the same rules.
    for (auto [key, field] :
         {std::pair{"AdAppLink", &info.adStoreLink}, std::pair{"AdSSLink", &info.adSsLink}}) {
        const PlistValue* v = entry.find(key);
        if (!v) continue;
        const std::string* text = v->asString();
        if (!text) {
            error = std::string("\"") + key + "\" is not a string";
            return std::nullopt;
        }
        *field = *text;
    }
    return info;
}
