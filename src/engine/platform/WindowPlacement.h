#pragma once
// Where the window was when the game last closed: its size and position in screen points and the
// fullscreen choice, kept in "window.json" of the data folder so the next run opens the same way.
// A saved place is only used while it is on a display: after a monitor was unplugged or the
// layout changed, a window that would open off every display opens centred instead.
//
//   {"version": 1, "x": 120, "y": 80, "width": 1280, "height": 720, "fullscreen": false}

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A display's rectangle in screen points (x, y: its upper-left corner).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class WindowPlacement {
public:
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinSide = 320;  // smaller saved windows are refused
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxOffset = 65536;  // positions beyond this are refused
    /// How much of the window's top strip (where it is grabbed to move it) must lie on a display.
    static constexpr int kMinVisible = 64;
    static constexpr std::size_t kMaxFileBytes = 4096;

    int x = 0;  // upper-left corner of the window's contents, screen points
    int y = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    /// The text of the file.
    std::string toText() const;
    /// A placement from the file's text; nothing, with the reason in `why`, when the text is not
    /// JSON, a field is missing or of the wrong kind, or a size or position is out of range.
    static std::optional<WindowPlacement> fromText(std::string_view text, std::string& why);

    /// This placement fitted to the displays: nothing when the window's top strip would not touch
    /// any display by kMinVisible points both ways; otherwise its size is trimmed to the display
    /// it is on.
    std::optional<WindowPlacement> placedOn(const std::vector<ScreenRect>& displays) const;

    /// The saved placement of the data folder; nothing when there is none yet, or when the file is
    /// damaged (logged with the reason; the file is left for the next save to replace).
    static std::optional<WindowPlacement> load();
    /// Writes it to the data folder (logged on failure).
    bool save() const;

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
