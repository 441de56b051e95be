// How the simulated advert networks are told to behave: the command line's NET.KEY=VALUE lists
// (all or nothing), "offline", the per-network settings, and the identifier forms of the clients.
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/AlService.h"
#include "services/ads/AmService.h"
#include "services/ads/CbService.h"
#include "services/ads/UaService.h"

#include <gtest/gtest.h>

#include <string>

TEST(AdSimulationTest, ASpecSetsTheNamedValuesOfTheNamedNetworks) {
    AdSimulation sim;
    std::string why;
    // One spec may touch several networks and name a network twice. The blank after the first
    // comma is there to show that spaces before an item are accepted.
    ASSERT_TRUE(sim.apply("AM.fill=0.5, UA.fill=0,AL.outcome=skipped,CB.delay=4.25,AM.closeafter=0", why))
        << why;
    EXPECT_FLOAT_EQ(sim.network("AM").fill, 0.5f);
    EXPECT_FLOAT_EQ(sim.network("UA").fill, 0.0f);
    EXPECT_EQ(sim.network("AL").outcome, AdOutcome::Skipped);
    EXPECT_FLOAT_EQ(sim.network("CB").delay, 4.25f);
    EXPECT_FLOAT_EQ(sim.network("AM").closeafter, 0.0f);
    // UA was named in the spec, but only for its fill; setting one key leaves the network's others
    // alone.
    EXPECT_FLOAT_EQ(sim.network("UA").duration, 15.0f);  // untouched values keep their defaults
    EXPECT_FALSE(sim.offline);

    // Stands alone, with no network or key, and is applied on top of the earlier spec.
    ASSERT_TRUE(sim.apply("offline", why));
    EXPECT_TRUE(sim.offline);
}

TEST(AdSimulationTest, AMalformedSpecChangesNothingAndSaysWhy) {
    // `why` is only a part of the expected message. Among the specs, 1e-3 lies within 0 to 1 but
    // is refused for its exponent, and "am" is refused because network codes are matched by case.
    const struct {
        const char* spec;
        const char* why;
    } cases[] = {
        {"", "an empty item"},
        {"AM.fill=0.5,", "an empty item"},
        {"AM.fill=1.5", "fill must be a number from 0 to 1"},
        {"AM.showfail=-0.1", "showfail must be a number from 0 to 1"},
        {"AM.delay=abc", "delay must be a number"},
        {"AM.duration=0", "duration must be a number from 1 to 600"},
        {"AM.fill=1e-3", "fill must be a number"},
        {"XX.fill=1", "unknown network \"XX\""},
        {"am.fill=1", "unknown network \"am\""},
        {"AM.speed=1", "unknown setting \"speed\""},
        {"AM.fill", "is not NET.KEY=VALUE"},
        {"fill=1", "is not NET.KEY=VALUE"},
        {"AM.outcome=won", "outcome must be finished, skipped or failed"},
        {"online", "is not NET.KEY=VALUE"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so that a value changed by one could not show up in the
        // next.
        AdSimulation sim;
        std::string why;
        // A good item goes in front of each bad one. For the empty spec this leaves
        // "UA.fill=0.25," with nothing after the comma, hence "an empty item".
        EXPECT_FALSE(sim.apply(std::string("UA.fill=0.25,") + c.spec, why)) << c.spec;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.spec << ": " << why;
        // Compares with a default-built Network, not with 0.25: the good item must not take effect
        // when a later one is refused.
        EXPECT_FLOAT_EQ(sim.network("UA").fill, AdSimulation::Network{}.fill)
            << "a refused spec changed a value";
    }
}

TEST(AdSimulationTest, SettingsGiveEachNetworkItsBehaviourAndABadOneKeepsTheDefaults) {
    // Settings are shared by the whole process, so they are emptied before the load and again
    // after use, or entries would leak between tests.
    engine::Settings::clear();
    // Has to exist before fromSettings runs, because the error checked at the end is logged there.
    engine::LogCapture log;
    ASSERT_TRUE(engine::Settings::loadText(
        R"({"adsAM": "fill=0.25,delay=0.5,outcome=failed", "adsUA": "fill=7", "adsCB": "duration=20"})",
        "test"));
    // The result is a value of its own: the settings are cleared on the next line and the checks
    // still find what was read.
    const AdSimulation sim = AdSimulation::fromSettings();
    engine::Settings::clear();

    EXPECT_FLOAT_EQ(sim.network("AM").fill, 0.25f);
    EXPECT_FLOAT_EQ(sim.network("AM").delay, 0.5f);
    EXPECT_EQ(sim.network("AM").outcome, AdOutcome::Failed);
    // fill=7 is outside 0 to 1, so UA falls back to its default, while CB's entry beside it is
    // still taken.
    EXPECT_FLOAT_EQ(sim.network("UA").fill, AdSimulation::Network{}.fill);
    EXPECT_FLOAT_EQ(sim.network("CB").duration, 20.0f);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error,
                     "The setting \"adsUA\" cannot be used (fill must be a number from 0 to 1, not \"7\"); "
                     "the UA network keeps its defaults"));
}

TEST(AdSimulationTest, IdentifiersAreCheckedForTheirNetworksForms) {
    const std::string digits16 = "1234567890123456", digits10 = "1234567890";
    EXPECT_TRUE(AmService::hasIdentifierForm("am-network-" + digits16 + "~" + digits10, '~'));
    EXPECT_TRUE(AmService::hasIdentifierForm("am-network-" + digits16 + "/" + digits10, '/'));
    // The identifier is well formed for a unit, but the caller asked for the "~" of an app, so the
    // separator has to match as well.
    EXPECT_FALSE(AmService::hasIdentifierForm("am-network-" + digits16 + "/" + digits10, '~'));
    EXPECT_FALSE(AmService::hasIdentifierForm("xx-network-" + digits16 + "~" + digits10, '~'));
    EXPECT_FALSE(AmService::hasIdentifierForm("am-network-" + digits16 + "~" + digits10 + "1", '~'));
    // Fifteen digits and a letter keep the length at 16, so this fails on the character and not on
    // the count.
    EXPECT_FALSE(AmService::hasIdentifierForm("am-network-123456789012345x~" + digits10, '~'));
    // 32 hexadecimal digits in either case; the next line changes only the last one to "g".
    EXPECT_TRUE(AmService::hasTestDeviceForm("0123456789ABCDEFabcdef0123456789"));
    EXPECT_FALSE(AmService::hasTestDeviceForm("0123456789ABCDEFabcdef012345678g"));

    EXPECT_TRUE(UaService::hasGameIdForm("1234567"));
    EXPECT_FALSE(UaService::hasGameIdForm("123456"));
    EXPECT_FALSE(UaService::hasGameIdForm("123456a"));

    EXPECT_TRUE(CbService::hasAppIdForm(std::string(24, 'a')));
    EXPECT_FALSE(CbService::hasAppIdForm(std::string(23, 'a')));
    EXPECT_TRUE(CbService::hasSignatureForm(std::string(40, 'F')));
    EXPECT_FALSE(CbService::hasSignatureForm(std::string(39, 'F') + "g"));

    // 80 letters and the 6 characters "-_09AZ" make the required 86. The next two lines fail apart
    // from each other: 85 characters are one too few, and 85 plus "=" has the length but a
    // character that is not allowed.
    EXPECT_TRUE(AlService::hasKeyForm(std::string(80, 'k') + "-_09AZ"));
    EXPECT_FALSE(AlService::hasKeyForm(std::string(85, 'k')));
    EXPECT_FALSE(AlService::hasKeyForm(std::string(85, 'k') + "="));
}
