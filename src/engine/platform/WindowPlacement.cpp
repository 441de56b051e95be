/*
 * Turns a window's position, size and fullscreen flag into a small JSON text and back, and fits a
 * placement to the displays present. save writes what toText makes; load reads the same file and
 * passes it to fromText, which checks the length, then the JSON, then each number's range. load
 * does not look at the displays: placedOn is a separate step that returns a fitted copy and leaves
 * the original unchanged.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/JsonRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Put into each number before reading, so a field that still holds it afterwards counts as
// missing. It lies below every accepted range and so cannot be mistaken for a usable value.
constexpr int kMissing = std::numeric_limits<int>::min();

// The length of the overlap of [a, a + aLength) and [b, b + bLength).
long overlap(long a, long aLength, long b, long bLength) {
    // A gap between the ranges gives a negative difference, which becomes 0: [0, 100) and [150,
    // 250) give 100 - 150 = -50, so 0.
    return std::max(0L, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// Why a whole-number field is not usable, or "" when it is.
std::string rangeProblem(const char* name, int value, int low, int high) {
    if (value == kMissing) return std::string("\"") + name + "\" is missing";
    if (value < low || value > high)
        return std::string("\"") + name + "\" is out of range " + std::to_string(low) + ".." + std::to_string(high);
    return "";
}

}  // namespace

std::string WindowPlacement::toText() const {
    return fmt::format("{{\n  \"version\": 1,\n  \"x\": {},\n  \"y\": {},\n  \"width\": {},\n  \"height\": {},\n"
                       "  \"fullscreen\": {}\n}}\n",
                       x, y, width, height, fullscreen ? "true" : "false");
}

std::optional<WindowPlacement> WindowPlacement::fromText(std::string_view text, std::string& why) {
    // Checked before parsing, so an oversized text costs no JSON work.
    if (text.size() > kMaxFileBytes) {
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    int version = kMissing;
    WindowPlacement p;
    p.x = p.y = p.width = p.height = kMissing;
    p.fullscreen = false;  // a file without it was written for a window
    std::string error;
    if (!JsonRecord()
             .field("version", version)
             .field("x", p.x)
             .field("y", p.y)
             .field("width", p.width)
             .field("height", p.height)
             .field("fullscreen", p.fullscreen)
             .read(text, error)) {
        why = error;
        return std::nullopt;
    }
    // The first problem in this order is the one reported. A missing version still holds kMissing,
    // which is not 1, so it is refused as an unknown version.
    for (const std::string& problem :
         {version == 1 ? std::string() : std::string("unknown version"),
          rangeProblem("x", p.x, -kMaxOffset, kMaxOffset), rangeProblem("y", p.y, -kMaxOffset, kMaxOffset),
          rangeProblem("width", p.width, kMinSide, kMaxSide), rangeProblem("height", p.height, kMinSide, kMaxSide)})
        if (!problem.empty()) {
            why = problem;
            return std::nullopt;
        }
    return p;
}

std::optional<WindowPlacement> WindowPlacement::placedOn(const std::vector<ScreenRect>& displays) const {
    // The first display in the list that shows enough of the strip wins, even if a later one shows
    // more of the window.
    for (const ScreenRect& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        // The strip along the window's top edge, where a player grabs it to move it.
        const long across = overlap(x, width, d.x, d.width);
        const long down = overlap(y, kMinVisible, d.y, d.height);
        // The strip is exactly kMinVisible high, so its whole height must lie on this display:
        // with y = -10 on a display starting at 0, only 54 of 64 points do, and the display is
        // skipped. Across, a window narrower than kMinVisible needs just its own width.
        if (across < std::min(kMinVisible, width) || down < kMinVisible) continue;
        WindowPlacement fitted = *this;
        // Only the size shrinks; x and y stay. At x = 1000, a width of 1280 on a 1920 wide display
        // is kept, and the window reaches to 2280.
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
