// The built-in outside addresses of assets/settings.json, and how a run replaces them.
#include "engine/core/Log.h"
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the order in which a setting is resolved: an override first, then the value from the last
// file that loaded, then the fallback passed to get. The settings are one state for the whole
// process, so the fixture clears them before and after each test.
class RemoteAddressesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Settings::clear(); }
    void TearDown() override { engine::Settings::clear(); }
};

// Nothing leaves the machine unless a person sets an address: the shipped file sets none.
TEST_F(RemoteAddressesTest, TheShippedSettingsSetNoAddressSoADefaultRunAsksNothing) {
    ASSERT_TRUE(engine::Settings::load(std::string(LIMBFALL_TEST_ASSET_DIR) + "/settings.json"));
    // The fallback "missing" tells a key that is set to an empty text from a key that is not there
    // at all; only the first gives "".
    EXPECT_EQ(engine::Settings::get("settingsListUrl", "missing"), "");
    EXPECT_EQ(engine::Settings::get("countryLookupUrl", "missing"), "");
    EXPECT_EQ(engine::Settings::get("_about", "none"), "none");  // comments are not settings
}

TEST_F(RemoteAddressesTest, OverridesWinAndOutliveAReload) {
    ASSERT_TRUE(engine::Settings::loadText(R"({"settingsListUrl": "http://a/list", "other": "x"})", "first"));
    engine::Settings::setOverride("settingsListUrl", "http://127.0.0.1:1/2020SBRn.plist");
    EXPECT_EQ(engine::Settings::get("settingsListUrl"), "http://127.0.0.1:1/2020SBRn.plist");
    ASSERT_TRUE(engine::Settings::loadText(R"({"settingsListUrl": "http://b/list"})", "second"));
    EXPECT_EQ(engine::Settings::get("settingsListUrl"), "http://127.0.0.1:1/2020SBRn.plist");
    EXPECT_EQ(engine::Settings::get("other", "gone"), "gone");  // a new file replaces the old values
    EXPECT_EQ(engine::Settings::get("missing", "fallback"), "fallback");
}

TEST_F(RemoteAddressesTest, BadSettingsFilesAreRefusedAndLoggedKeepingTheOldValues) {
    // Loaded first so that there is an old value to lose: each refused text below must leave it in
    // place.
    ASSERT_TRUE(engine::Settings::loadText(R"({"countryLookupUrl": "http://kept/json/"})", "good"));
    engine::LogCapture log;
    for (const char* text : {"", "not json", "[1, 2]", R"({"countryLookupUrl": 5})", R"({"a": {"b": "c"}})",
                             R"({"countryLookupUrl": "http://x"} trailing)"}) {
        SCOPED_TRACE(text);
        log.clear();
        EXPECT_FALSE(engine::Settings::loadText(text, "bad.json"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text.rfind("The settings cannot be used: ", 0), 0u) << log.lines()[0].text;
        EXPECT_EQ(engine::Settings::get("countryLookupUrl"), "http://kept/json/");
    }
    log.clear();
    EXPECT_FALSE(engine::Settings::load("/nonexistent/settings.json"));
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, "The settings file /nonexistent/settings.json cannot be read"));
}

}  // namespace
