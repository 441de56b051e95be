#pragma once
// Services of the device the game runs on: vibration, the local clock and its text form, network
// reachability, keeping the screen awake, opening links, quitting, the private data folder and
// decoding pictures. Everything here returns at once; nothing blocks a frame.
//
//   engine::Device::vibrate();                                   // a gamepad rumble, or nothing
//   std::string text = engine::Device::formatDateTime(engine::Device::now());
//   auto back = engine::Device::parseDateTime(text);             // the same second
//   engine::Device::openLink("https://example.org/page");        // http/https only

#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A moment of the local clock, to the second, with the offset from UTC in force then.
struct DateTime {
    int year = 1;   // 1..9999
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetMinutes = 0;  // local time minus UTC
    bool operator==(const DateTime&) const = default;

    /// The earliest moment (year 1, January 1, 00:00:00 UTC).
    static DateTime minimum() { return {}; }
    /// Seconds since 1970-01-01 00:00:00 UTC (negative before).
    std::int64_t unixSeconds() const;
    /// The local time of a moment (seconds since 1970 UTC).
    static DateTime fromUnixSeconds(std::int64_t seconds);
    int dayOfWeek() const;  // 0 = Sunday
};

class Device {
public:
    // ---- Vibration ----
    /// Vibrates the first player's gamepad briefly (the platform's default length); a no-op without
    /// one. Counted either way.
    static void vibrate();
    static int vibrationCount();

    // ---- Clock ----
    /// The local time now (a fixed time can be set for tests).
    static DateTime now();
    static std::int64_t unixNow();
    /// Replaces the clock (tests); an empty function returns to the system clock.
    static void setClock(std::function<std::int64_t()> unixSecondsNow);
    /// Sets the clock to a moment that then runs on with the engine's real clock (virtual in
    /// headless runs): what --clock does.
    static void startClockAt(std::int64_t unixSeconds);
    /// A local date and time written "YYYY-MM-DD hh:mm:ss", as seconds since 1970 UTC under the
    /// machine's time zone; nothing for any other text or an impossible date.
    static std::optional<std::int64_t> parseLocalDateTime(std::string_view text);
    /// "YYYY-MM-DD hh:mm:ss +hh:mm", which parseDateTime reads back to the same second.
    static std::string formatDateTime(const DateTime& time);
    /// Reads formatDateTime's form; nothing for any other text or an impossible date.
    static std::optional<DateTime> parseDateTime(std::string_view text);

    // ---- Network ----
    /// True when some network other than the loopback is up (best effort: it cannot know whether
    /// the internet answers). Cheap, never blocks.
    static bool networkReachable();
    /// Fixes the answer (tests, headless runs); nothing returns to asking the system.
    static void setReachabilityOverride(std::optional<bool> reachable);

    // ---- Screen ----
    /// Keeps the display from dimming or sleeping while the game runs (or allows it again).
    static void keepScreenAwake(bool awake);
    static bool screenKeptAwake();

    // ---- Links ----
    static constexpr std::size_t kMaxLinkLength = 2048;
    /// True for an http:// or https:// link of at most kMaxLinkLength characters with a host and no
    /// control characters or spaces.
    static bool isOpenableLink(std::string_view url);
    /// Opens the link with the default handler. Anything but an openable link is refused and logged;
    /// returns whether it was handed over.
    static bool openLink(std::string_view url);
    /// Replaces the default handler (tests, headless runs: links are then only logged).
    static void setLinkHandler(std::function<bool(const std::string&)> handler);

    // ---- Application ----
    /// Asks the engine to stop at the end of the frame.
    static void quit();

    // ---- Private data folder (DataFolder.h) ----
    static bool readFile(std::string_view relativePath, std::string& out);
    /// Writes a temporary file, syncs it and renames it over the old one.
    static bool writeFile(std::string_view relativePath, std::string_view data);
    static bool makeFolder(std::string_view relativePath);
    /// The absolute path of a file in the folder, or "" for a refused path.
    static std::string dataPath(std::string_view relativePath);

    // ---- Pictures ----
    /// Decodes picture bytes into a sprite (size-bounded; bad bytes: nullptr and a log line).
    static SpritePtr decodeImage(std::string_view bytes, std::string_view name = "picture");
};

}  // namespace engine
