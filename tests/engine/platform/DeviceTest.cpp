// Device services: the date-and-time text reads back to the same second, links are checked before
// they are opened, quitting and vibrating reach the engine and the pads.
#include "engine/data/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using engine::DateTime;
using engine::Device;

namespace {

// Runs the static Device calls against replaceable parts (a clock, a link handler, a reachability
// answer, a scratch data folder) and checks both the results and the log. These replacements are
// static state that outlives a test, so the fixture puts the first three back after the test body.
// Engine, input module and log capture are locals of the tests that need them.
class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The link handler may hold references to locals of a test body that has already ended, so
        // it must be gone before another test opens a link.
        Device::setClock(nullptr);
        Device::setLinkHandler(nullptr);
        Device::setReachabilityOverride(std::nullopt);
    }
};

TEST_F(DeviceTest, DateTextReadsBackToTheSameSecondInAnyTimeZone) {
    // Moments around a change of summer time (the repeated hour is where local text is ambiguous),
    // a leap day, the far past and the future.
    const std::int64_t moments[] = {0,          951782400,  1667091600, 1667093400,
                                    1667095200, 1711846800, 4102444799, -2208988800};
    const char* zones[] = {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata"};
    const char* saved = std::getenv("TZ");
    // Copied because setenv may overwrite the text that getenv points to. Afterwards the pointer
    // serves just to tell an unset variable from an empty one.
    std::string savedZone = saved ? saved : "";
    for (const char* zone : zones) {
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for local time through tzset.
        tzset();
        for (std::int64_t t : moments) {
            DateTime local = DateTime::fromUnixSeconds(t);
            std::string text = Device::formatDateTime(local);
            auto back = Device::parseDateTime(text);
            ASSERT_TRUE(back) << zone << " " << text;
            EXPECT_EQ(*back, local) << text;
            // The written offset settles the repeated hour. 1667093400 is 02:30 +01:00 in Berlin,
            // and 02:30 +02:00 had already passed an hour earlier; without the offset the two
            // texts would be equal.
            EXPECT_EQ(back->unixSeconds(), t) << zone << " " << text;
        }
    }
    if (saved)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The earliest date has a text form too (the lives timer compares with it).
    std::string minimum = Device::formatDateTime(DateTime::minimum());
    EXPECT_EQ(minimum, "0001-01-01 00:00:00 +00:00");
    EXPECT_EQ(Device::parseDateTime(minimum), DateTime::minimum());
}

TEST_F(DeviceTest, OtherTextIsNotADate) {
    // Nearly every entry is one step from a valid text, so the parser has to check ranges,
    // separators, the sign of the offset and the end of the text.
    const char* bad[] = {
        "",
        "yesterday",
        "2026-02-29 10:00:00 +00:00",  // not a leap year
        "2026-13-01 10:00:00 +00:00",
        "2026-12-23 24:00:00 +00:00",
        "2026-12-23 10:60:00 +00:00",
        "2026-12-23 10:00:00 +19:00",
        "2026-12-23 10:00:00 00:00",
        "2026-12-23T10:00:00 +00:00",
        "0000-01-01 00:00:00 +00:00",
        "2026-12-23 10:00:00 +00:00 ",
        "2026-1a-23 10:00:00 +00:00",
    };
    for (const char* text : bad)
        EXPECT_FALSE(Device::parseDateTime(text)) << text;
    EXPECT_TRUE(Device::parseDateTime("2024-02-29 23:59:59 -09:30"));
}

TEST_F(DeviceTest, ClockCanBeFixedForTests) {
    Device::setClock([] { return std::int64_t{1700000000}; });
    EXPECT_EQ(Device::unixNow(), 1700000000);
    EXPECT_EQ(Device::now().unixSeconds(), 1700000000);
    // Wednesday as 3 and Thursday as 4 fit a week counted from Sunday as 0. The extra parentheses
    // keep the commas inside the braces from splitting the macro arguments.
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0, 0}.dayOfWeek()), 4);  // a Thursday
    EXPECT_EQ((DateTime{2026, 12, 23, 9, 0, 0, 60}.dayOfWeek()), 3);
}

TEST_F(DeviceTest, OnlyPlainWebLinksAreOpened) {
    std::vector<std::string> opened;
    Device::setLinkHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string good[] = {"https://example.org/app?id=5", "http://example.org",
                                "HTTPS://Example.org/a#b"};
    for (const auto& url : good)
        EXPECT_TRUE(Device::openLink(url)) << url;

    // Capturing starts after the good links, so the line count below belongs to the refused ones
    // alone.
    engine::LogCapture log;
    // The explicit length 22 (20 characters, the zero byte and x) keeps the zero byte in the
    // string; without it the text would end at the slash and be a good link.
    const std::string bad[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=x",
        "https://",
        "https:///path",
        "http://exa mple.org",
        "https://example.org/\nline",
        std::string("https://example.org/\0x", 22),
        "https://example.org/" + std::string(2030, 'a'),  // 2050 characters
        "-https://example.org",
    };
    for (const auto& url : bad)
        EXPECT_FALSE(Device::openLink(url)) << url;
    // Still three, so no refused link reached the handler, and each refusal left exactly one log
    // line.
    EXPECT_EQ(opened.size(), std::size(good));
    EXPECT_EQ(log.lines().size(), std::size(bad));
    // 20 + 2028 characters is accepted while 20 + 2030 was refused above, which pins the length
    // limit to 2048 or 2049.
    EXPECT_TRUE(Device::isOpenableLink("https://example.org/" + std::string(2028, 'a')));  // 2048
}

TEST_F(DeviceTest, LinksAreOnlyLoggedWithoutAWindowOrHandler) {
    engine::LogCapture log;
    EXPECT_FALSE(Device::openLink("https://example.org"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "The link is not opened in a run without a window: https://example.org"));
}

TEST_F(DeviceTest, QuitVibrationAndReachability) {
    engine::Engine engine;
    auto& input = static_cast<engine::Input&>(engine.addModule(std::make_unique<engine::Input>()));
    // The count is static and may already include calls from earlier tests, so the check compares
    // the difference.
    int before = Device::vibrationCount();
    Device::vibrate();  // no pad: nothing happens, but it is counted
    input.handleEvent({engine::InputEvent::Type::PadAdded, 0, 4});
    Device::vibrate();
    EXPECT_EQ(Device::vibrationCount(), before + 2);

    Device::setReachabilityOverride(false);
    EXPECT_FALSE(Device::networkReachable());
    Device::setReachabilityOverride(true);
    EXPECT_TRUE(Device::networkReachable());

    Device::keepScreenAwake(true);
    EXPECT_TRUE(Device::screenKeptAwake());
    // Checked before quitting too, so that the later true can come only from Device::quit, which
    // finds the engine without being handed it.
    EXPECT_FALSE(engine.quitRequested());
    Device::quit();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(DeviceTest, PrivateFolderFilesAndPictures) {
    ScratchFolder folder;
    // Relative names now resolve below the scratch folder, so the writes stay out of the real data
    // folder.
    engine::DataFolder::setOverride(folder.path());
    ASSERT_TRUE(Device::makeFolder("CustomAds"));
    ASSERT_TRUE(Device::writeFile("CustomAds/CustomAdData.cad", "list"));
    // The second write must not append, which would read back as "listnew list".
    ASSERT_TRUE(Device::writeFile("CustomAds/CustomAdData.cad", "new list"));  // replaced whole
    std::string text;
    ASSERT_TRUE(Device::readFile("CustomAds/CustomAdData.cad", text));
    EXPECT_EQ(text, "new list");
    EXPECT_EQ(Device::dataPath("CustomAds/Ad0.jpg"), folder.path() + "/CustomAds/Ad0.jpg");

    engine::LogCapture log;
    // A name that climbs out of the data folder gives an empty path, and reads and writes refuse
    // such names as well.
    EXPECT_EQ(Device::dataPath("../outside"), "");
    EXPECT_FALSE(Device::writeFile("../outside", "x"));
    EXPECT_FALSE(Device::readFile("/etc/passwd", text));
    EXPECT_FALSE(Device::decodeImage("not a picture", "Ad1.jpg"));
    EXPECT_FALSE(log.lines().empty());
    engine::DataFolder::setOverride("");
}

}  // namespace
