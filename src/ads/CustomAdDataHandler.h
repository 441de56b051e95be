#pragma once
// The files of the house adverts in the game's private data folder: the saved advert list
// "CustomAdData.cad" and the pictures "CustomAds/Ad{n}.jpg" (the downloaded bytes unchanged,
// whatever their format). Files are replaced as a whole, so a crash leaves the old or the new one;
// a damaged list or picture reads as none, with a log line.

#include "ads/AdInfo.h"
#include "engine/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>

class CustomAdDataHandler {
public:
    static constexpr std::string_view kListFile = "CustomAdData.cad";
    static constexpr std::string_view kPictureFolder = "CustomAds";

    /// The game's private data folder.
    static std::string persistantPath();

    static bool SaveCustomAdsData(const AdInfo& data);
    /// The saved list, or nothing when there is none or it is damaged.
    static std::optional<AdInfo> LoadCustomAdsData();

    /// Writes picture bytes to `path` (relative to the data folder), making its folder.
    static bool SaveImage(std::string_view path, std::string_view imageBytes);
    /// The picture saved at `path`, or nullptr when it is missing or does not decode.
    static engine::SpritePtr LoadImage(std::string_view path);
    /// Decodes picture bytes (PNG, JPEG, BMP, GIF; size-bounded) into a sprite with its pivot at its
    /// centre and 100 pixels per world unit; nullptr when they are not a usable picture.
    static engine::SpritePtr TextureToSprite(std::string_view dataByte);

    /// "CustomAds/Ad{n}.jpg".
    static std::string picturePath(int number);
};
