#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/JsonUtil.h"

#include <algorithm>

namespace engine {

namespace {

int wholeNumberIn(const json::Value& object, const char* name, int low, int high) {
    const json::Value v = object.member(name);
    const int n = v.asInt();
    if (n < low || n > high) v.fail("out of range " + std::to_string(low) + ".." + std::to_string(high));
    return n;
}

// The length of the overlap of [a, a + aLength) and [b, b + bLength).
long overlap(long a, long aLength, long b, long bLength) {
    return std::max(0L, std::min(a + aLength, b + bLength) - std::max(a, b));
}

}  // namespace

std::string WindowPlacement::toText() const {
    nlohmann::json j = {{"version", 1},   {"x", x},           {"y", y},
                        {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    return j.dump(2) + "\n";
}

std::optional<WindowPlacement> WindowPlacement::fromText(std::string_view text, std::string& why) {
    if (text.size() > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    try {
        const json::Document document = json::parse(text, kFileName);
        const json::Value root = document.root();
        root.expectObject();
        if (root.member("version").asInt() != 1) root.member("version").fail("unknown version");
        WindowPlacement p;
        p.x = wholeNumberIn(root, "x", -kMaxOffset, kMaxOffset);
        p.y = wholeNumberIn(root, "y", -kMaxOffset, kMaxOffset);
        p.width = wholeNumberIn(root, "width", kMinSide, kMaxSide);
        p.height = wholeNumberIn(root, "height", kMinSide, kMaxSide);
        p.fullscreen = root.member("fullscreen").asBool();
        return p;
    } catch (const json::Error& e) {
        why = e.what();
        return std::nullopt;
    }
}

std::optional<WindowPlacement> WindowPlacement::placedOn(const std::vector<ScreenRect>& displays) const {
    for (const ScreenRect& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        // The strip along the window's top edge, where a player grabs it to move it.
        const long across = overlap(x, width, d.x, d.width);
        const long down = overlap(y, kMinVisible, d.y, d.height);
        if (across < std::min(kMinVisible, width) || down < kMinVisible) continue;
        WindowPlacement fitted = *this;
        fitted.width = std::min(width, d.width);
        fitted.height = std::min(height, d.height);
        return fitted;
    }
    return std::nullopt;
}

std::optional<WindowPlacement> WindowPlacement::load() {
    std::string text;
    if (!DataFolder::readFile(kFileName, text)) return std::nullopt;
    std::string why;
    auto placement = fromText(text, why);
    if (!placement) log::warning("The saved window place is not used: {}", why);
    return placement;
}

bool WindowPlacement::save() const { return DataFolder::writeFile(kFileName, toText()); }

}  // namespace engine
