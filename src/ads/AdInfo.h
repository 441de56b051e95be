#pragma once
// The house-advert list: whether house adverts are allowed, and the adverts by number (counted from
// 0 in list order). Kept in memory and in the saved file "CustomAdData.cad", written in an encoding
// of our own that reads back exactly what was written (encode / decode).

#include "ads/CustomAdInfo.h"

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

    /// The saved file's bytes.
    std::string encode() const;
    /// Reads encode()'s bytes back; nothing, with `error` set, for anything else (a damaged or
    /// foreign file): the adverts must be numbered 0, 1, 2, ... and every length must fit.
    static std::optional<AdInfo> decode(std::string_view bytes, std::string& error);
};
