#pragma once
// The house-advert list: whether house adverts are allowed, and the adverts by number (counted from
// 0 in list order). Kept in memory and in the saved file "CustomAdData.cad", written in an encoding
// of our own that reads back exactly what was written (encode / decode).

#include "ads/CustomAdInfo.h"

class PlistReader;

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct AdInfo {
    bool allowCustomAds = false;
    std::map<int, CustomAdInfo> allAdsDic;

    bool operator==(const AdInfo&) const = default;

    /// Adverts a saved list may hold.
    static constexpr int kMaxAdverts = 10000;

    /// Takes an advert list over, entry by entry in document order: "AllowCustomAd" (first) switches
    /// house adverts on or off and a false one ends the list; every later entry is a dictionary, the
    /// advert numbered its position less one. Nothing, with `error` set, when the list cannot be taken
    /// over (an entry of another kind, a key with a value of another kind). Links an advert lacks
    /// take the fallback links.
    static std::optional<AdInfo> FromAdvertList(const PlistReader& list, const std::string& fallbackAppLink,
                                                const std::string& fallbackPictureLink, std::string& error);

    /// The saved file's bytes.
    std::string encode() const;
    /// Reads encode()'s bytes back; nothing, with `error` set, for anything else (a damaged or
    /// foreign file): the adverts must be numbered 0, 1, 2, ... and every length must fit.
    static std::optional<AdInfo> decode(std::string_view bytes, std::string& error);
};
