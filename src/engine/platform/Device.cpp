/*
 * Static services with their state in a few variables in this file: the rumble count, the
 * screen-awake flag and three overrides for clock, network and links. Each override is asked
 * first, and the system only when it is unset. The clock path runs from unixNow, a count of UTC
 * seconds, through DateTime::fromUnixSeconds to local calendar fields, which formatDateTime writes
 * and parseDateTime reads back. The calendar helpers work on plain day numbers, so they need no
 * time zone data. The file functions pass straight on to DataFolder.
 */
#include "engine/platform/Device.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/WebAddress.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

int vibrations = 0;
// Holds the last request, not what SDL did with it, so screenKeptAwake answers the same with or
// without a video subsystem.
bool awake = false;
std::function<std::int64_t()> clockOverride;
std::optional<bool> reachabilityOverride;
std::function<bool(const std::string&)> linkHandler;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The year is taken to start in March, which puts the leap day at its end, so month lengths
    // before it never shift. 1970-01-01 becomes year 1969: era 4, year 369 of the era, day 306 of
    // the year, day 135080 of the era. 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 first to round down;
    // year -1 then belongs to era -1 and yoe stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same March-based year and 400-year eras of 146097 days.
// Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306, mp 10, which comes out as
// January 1. The last line adds the year back for January and February, giving 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far before dividing by 365, so that the last day of a
    // leap year does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so it must be 1..12; both parsers check the month before
// they call this.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// Reads `count` digits at `pos`; -1 when they are not all digits.
int digits(std::string_view text, std::size_t pos, int count) {
    // There is no bounds check here: the caller must know that the text reaches pos + count. The
    // parsers make sure of it by checking the exact length first. Because a failure is -1, their
    // range checks reject it along with values that are too small.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A short, printable form of outside text for the log.
std::string printable(std::string_view text) {
    std::string out;
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable, though the cut at 120 bytes
    // may fall inside a character.
    for (char c : text.substr(0, 120)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > 120) out += "...";
    return out;
}

}  // namespace

// ---- DateTime ----------------------------------------------------------------------------------------

std::int64_t DateTime::unixSeconds() const {
    // The fields are local time, so the offset is taken off to reach UTC: 1970-01-01 01:00:00 with
    // an offset of 60 minutes is 3600 - 3600 = 0. The day count is 64-bit, which keeps the product
    // with 86400 from overflowing an int.
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
           static_cast<std::int64_t>(utcOffsetMinutes) * 60;
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    DateTime t;
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local)) {
        t.year = local.tm_year + 1900;
        t.month = local.tm_mon + 1;
        t.day = local.tm_mday;
        t.hour = local.tm_hour;
        t.minute = local.tm_min;
        t.second = local.tm_sec;
        t.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
        // Offsets with seconds (old local mean times) do not fit the text form: use UTC then.
        if (local.tm_gmtoff % 60 == 0 && t.year >= 1 && t.year <= 9999) return t;
    }
    // Rounds down for moments before 1970 so that the rest of the day is never negative: -1 second
    // gives day -1 and rest 86399, which is 23:59:59 on 1969-12-31.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t rest = seconds - days * 86400;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.utcOffsetMinutes = 0;
    return t;
}

int DateTime::dayOfWeek() const {
    std::int64_t days = daysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // The remainder can be as low as -6, so 11 is added (4 for Thursday plus 7) before the second
    // remainder. Day 0 gives 4, Thursday, and day -1 gives 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

// ---- Vibration ---------------------------------------------------------------------------------------

void Device::vibrate() {
    ++vibrations;
    if (Input* input = Input::current()) input->rumble(0, 0.6f, 0.25f);
}

int Device::vibrationCount() { return vibrations; }

// ---- Clock -------------------------------------------------------------------------------------------

std::int64_t Device::unixNow() {
    // An empty std::function tests false, which is how setClock with an empty function brings the
    // system clock back.
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime Device::now() { return DateTime::fromUnixSeconds(unixNow()); }

void Device::setClock(std::function<std::int64_t()> unixSecondsNow) {
    clockOverride = std::move(unixSecondsNow);
}

void Device::startClockAt(std::int64_t unixSeconds) {
    // Both moments are captured by value, and the engine is looked up again on each call. Without
    // an engine the elapsed time is zero, so the clock stands at the given moment.
    const double startReal = Engine::exists() ? Engine::current().time().realTime() : 0.0;
    clockOverride = [unixSeconds, startReal] {
        const double now = Engine::exists() ? Engine::current().time().realTime() : startReal;
        // A hair over, so that frame times summing to 44.999999 s read as 45 s.
        return unixSeconds + static_cast<std::int64_t>(std::floor(now - startReal + 1e-6));
    };
}

std::optional<std::int64_t> Device::parseLocalDateTime(std::string_view s) {
    // YYYY-MM-DD hh:mm:ss
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    const int year = digits(s, 0, 4), month = digits(s, 5, 2), day = digits(s, 8, 2);
    const int hour = digits(s, 11, 2), minute = digits(s, 14, 2), second = digits(s, 17, 2);
    // A digit group that failed to read is -1 and falls out here. The day is compared with the
    // month's length last, once the month is known to be a valid index.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || day > daysInMonth(year, month))
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the zone's rule for that date
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(when);
}

std::string Device::formatDateTime(const DateTime& t) {
    int offset = t.utcOffsetMinutes;
    char sign = offset < 0 ? '-' : '+';
    // The sign is split off first so that the hours and minutes both print as positive numbers:
    // -210 becomes -03:30.
    if (offset < 0) offset = -offset;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second, sign, offset / 60, offset % 60);
}

std::optional<DateTime> Device::parseDateTime(std::string_view s) {
    // YYYY-MM-DD hh:mm:ss +hh:mm
    if (s.size() != 26) return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':' || s[19] != ' ' ||
        (s[20] != '+' && s[20] != '-') || s[23] != ':')
        return std::nullopt;
    DateTime t;
    t.year = digits(s, 0, 4);
    t.month = digits(s, 5, 2);
    t.day = digits(s, 8, 2);
    t.hour = digits(s, 11, 2);
    t.minute = digits(s, 14, 2);
    t.second = digits(s, 17, 2);
    int offH = digits(s, 21, 2), offM = digits(s, 24, 2);
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59 || offH < 0 || offH > 18 || offM < 0 || offM > 59)
        return std::nullopt;
    if (t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    // The sign covers hours and minutes together, so -03:30 is -210 minutes and not -150.
    t.utcOffsetMinutes = (offH * 60 + offM) * (s[20] == '-' ? -1 : 1);
    return t;
}

// ---- Network -----------------------------------------------------------------------------------------

bool Device::networkReachable() {
    if (reachabilityOverride) return *reachabilityOverride;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // One suitable interface is enough, so the walk stops at the first. Entries can come without
    // an address, hence the null test before the family is read.
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    // getifaddrs allocates the list, so it is released on the single way out after the loop.
    freeifaddrs(list);
    return up;
}

void Device::setReachabilityOverride(std::optional<bool> reachable) { reachabilityOverride = reachable; }

// ---- Screen ------------------------------------------------------------------------------------------

void Device::keepScreenAwake(bool on) {
    awake = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

bool Device::screenKeptAwake() { return awake; }

// ---- Links -------------------------------------------------------------------------------------------

bool Device::isOpenableLink(std::string_view url) {
    if (url.size() > kMaxLinkLength) return false;
    const std::size_t schemeLength = web::schemeLength(url);
    if (schemeLength == 0 || web::hasBlanksOrControls(url)) return false;
    std::string_view rest = url.substr(schemeLength);
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host[0] != ':' && host[0] != '@';
}

bool Device::openLink(std::string_view url) {
    if (!isOpenableLink(url)) {
        log::error(
            "The link was not opened: only http and https links of at most {} characters without "
            "control characters are opened (\"{}\")",
            kMaxLinkLength, printable(url));
        return false;
    }
    std::string link(url);
    // Comes after the check, so a handler receives only links that isOpenableLink accepted, and
    // its answer becomes the result.
    if (linkHandler) return linkHandler(link);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log::info("The link is not opened in a run without a window: {}", link);
        return false;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        log::error("The link cannot be opened: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Device::setLinkHandler(std::function<bool(const std::string&)> handler) {
    linkHandler = std::move(handler);
}

// ---- Application -------------------------------------------------------------------------------------

void Device::quit() {
    if (Engine::exists()) Engine::current().requestQuit();
}

// ---- Data folder and pictures ------------------------------------------------------------------------

bool Device::readFile(std::string_view relativePath, std::string& out) {
    return DataFolder::readFile(relativePath, out);
}

bool Device::writeFile(std::string_view relativePath, std::string_view data) {
    return DataFolder::writeFile(relativePath, data);
}

bool Device::makeFolder(std::string_view relativePath) { return DataFolder::makeFolder(relativePath); }

std::string Device::dataPath(std::string_view relativePath) {
    // The path is checked before it is joined to the folder, so a refused one never becomes part
    // of an absolute path.
    if (!DataFolder::isValidRelativePath(relativePath)) return "";
    return DataFolder::path() + "/" + std::string(relativePath);
}

SpritePtr Device::decodeImage(std::string_view bytes, std::string_view name) {
    return Sprite::decode(bytes, name);
}

}  // namespace engine
