/*
 * Stores and reads the house-advert list and pictures under the device's data path, keeping no
 * state of its own. Loading goes from an existence check through reading to decoding, and a
 * failure at any of these steps comes back as an empty result. Saving reports failure as false,
 * which lets the caller hold back whatever depends on the file.
 */
#include "ads/CustomAdDataHandler.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/platform/Device.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
bool exists(std::string_view relativePath, bool folder) {
    const std::string full = engine::Device::dataPath(relativePath);
    // The error code makes a failed file query count as "not there" instead of throwing. An empty
    // full path counts as missing too.
    std::error_code ec;
    return !full.empty() &&
           (folder ? std::filesystem::is_directory(full, ec) : std::filesystem::is_regular_file(full, ec));
}

// "CustomAds/Ad3.jpg" gives "CustomAds"; a name without a slash gives an empty view, meaning the
// data folder itself. The result points into `path`, so it must not outlive it.
std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}
}  // namespace

std::string CustomAdDataHandler::persistantPath() { return engine::DataFolder::path(); }

std::string CustomAdDataHandler::picturePath(int number) {
    return fmt::format("{}/Ad{}.jpg", kPictureFolder, number);
}

bool CustomAdDataHandler::SaveCustomAdsData(const AdInfo& data) {
    return engine::DataFolder::writeFile(kListFile, data.encode());
}

std::optional<AdInfo> CustomAdDataHandler::LoadCustomAdsData() {
    // Checked before reading so that a missing list gets a log line of its own, apart from that of
    // a damaged one.
    if (!exists(kListFile, false)) {
        engine::log::error("File not found Here: {}", engine::Device::dataPath(kListFile));
        return std::nullopt;
    }
    std::string bytes, why;
    if (!engine::DataFolder::readFile(kListFile, bytes)) return std::nullopt;
    std::optional<AdInfo> data = AdInfo::decode(bytes, why);
    if (!data) {
        engine::log::error("The saved house-advert list {} cannot be read ({}); it is not used", kListFile,
                           why);
        return std::nullopt;
    }
    engine::log::error("Loaded data from saved file");
    return data;
}

bool CustomAdDataHandler::SaveImage(std::string_view path, std::string_view imageBytes) {
    const std::string_view folder = folderOf(path);
    // The folder has to exist before the file is written.
    if (!folder.empty() && !engine::DataFolder::makeFolder(folder)) return false;
    if (!engine::DataFolder::writeFile(path, imageBytes)) return false;
    std::string shown = engine::Device::dataPath(path);
    // Changes just the copy for the log; the file is already written under the path with forward
    // slashes.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    engine::log::error("Saved Data to: {}", shown);
    return true;
}

engine::SpritePtr CustomAdDataHandler::LoadImage(std::string_view path) {
    const std::string_view folder = folderOf(path);
    if (!folder.empty() && !exists(folder, true)) {
        engine::log::warning("Directory does not exist");
        return nullptr;
    }
    if (!exists(path, false)) {
        engine::log::error("File does not exist");
        return nullptr;
    }
    std::string bytes;
    if (!engine::DataFolder::readFile(path, bytes)) return nullptr;
    engine::log::error("An image is loaded");
    return TextureToSprite(bytes);
}

engine::SpritePtr CustomAdDataHandler::TextureToSprite(std::string_view dataByte) {
    engine::SpritePtr sprite = engine::Device::decodeImage(dataByte, "house advert picture");
    // At this scale a picture 512 pixels wide measures 5.12 world units.
    if (sprite) sprite->setPixelsPerUnit(100.0f);
    return sprite;
}
