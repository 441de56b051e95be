#pragma once
// One house advert of the advert list: the version of its picture, whether it is shown in a frame,
// the link a tap opens and the address of its picture.

#include <optional>
#include <string>

class PlistReader;

struct CustomAdInfo {
    float adVersion = 0.0f;   // "AdVersion" (a real); 0 when missing
    bool isFramed = true;     // "IsFramed"; true when missing
    std::string adStoreLink;  // "AdAppLink": opened by a tap
    std::string adSsLink;     // "AdSSLink": the address of the picture

    bool operator==(const CustomAdInfo&) const = default;

    /// The advert of one dictionary of the advert list; missing keys take their defaults (the two
    /// links the fallback links given). Nothing, with `error` set, when a key holds another kind of
    /// value (an "AdVersion" that is an integer, an "IsFramed" that is not true or false, ...).
    static std::optional<CustomAdInfo> FromListEntry(const PlistReader& entry,
                                                     const std::string& fallbackAppLink,
                                                     const std::string& fallbackPictureLink,
                                                     std::string& error);
};
