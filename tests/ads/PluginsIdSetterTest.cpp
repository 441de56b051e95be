// The networks' identifiers: read from the settings at start-up, each checked for its network's
// form; a malformed or missing one is logged without its value and keeps its network off, the
// others start. The store page goes under "packageURL".
#include "ads/AdsHandler.h"
#include "ads/AmScript.h"
#include "ads/PluginsIdSetter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "services/ads/AdServices.h"
#include "services/ads/SimulatedAl.h"
#include "services/ads/SimulatedAm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts the advert objects on simulated networks with a deliberate mix of good, malformed and
// missing identifiers, then looks at which networks came up. The fixture's constructor installs
// the simulated services and fills the settings; startGame must come after that, because the
// identifiers are read while the objects start. This key is the malformed one, kept as a constant
// so that the log can be searched for it.
const std::string kBadAlKey = "this-key-is-too-short";

class PluginsIdSetterTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    // Points to a module that the engine owns, so it is valid for as long as the engine lives.
    AdServices* services = nullptr;

    PluginsIdSetterTest() {
        AdSimulation sim;
        std::string why;
        // With no delays the simulated networks can answer within the few frames that startGame
        // runs.
        EXPECT_TRUE(sim.apply("UA.delay=0,CB.delay=0,AL.delay=0,AM.delay=0", why));
        services = static_cast<AdServices*>(&engine.addModule(AdServices::makeSimulated(sim, 1)));
        engine::Settings::clear();
        engine::Settings::setOverride("uaAdID", "1234567");
        engine::Settings::setOverride("amAppID", "am-network-1234567890123456~1234567890");
        engine::Settings::setOverride("amInterstitialID", "am-network-1234567890123456/1234567890");
        engine::Settings::setOverride("amRewardedID", "am-network-1234567890123456/0987654321");
        engine::Settings::setOverride("alSDKKey", kBadAlKey);
        engine::Settings::setOverride("cBAppkey", std::string(24, 'a'));
        engine::Settings::setOverride("storePageUrl", "https://store.limbfall.example/app/limbfall");
        // cBSigKey is missing
    }
    ~PluginsIdSetterTest() override { engine::Settings::clear(); }

    // Can be called twice in one test: the second call makes a second set of the same components
    // in the same world.
    void startGame() {
        engine::SceneObject* manager = engine.world().createObject("PluginManager");
        manager->addComponent<AdsHandler>();
        manager->addComponent<PluginsIdSetter>();
        manager->addComponent<AmScript>();
        engine.runFrames(3);
    }
};

TEST_F(PluginsIdSetterTest, AMalformedOrMissingIdentifierKeepsItsNetworkOffAndStaysOutOfTheLog) {
    startGame();
    PluginsIdSetter* ids = PluginsIdSetter::Instance.get();
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->uaAdID, "1234567");
    EXPECT_EQ(ids->kUaAdID, ids->uaAdID);
    // A malformed value is replaced by an empty string, so it reads the same as one that was not
    // set.
    EXPECT_EQ(ids->alSDKKey, "");
    EXPECT_EQ(ids->cBSigKey, "");
    EXPECT_TRUE(log.contains(
        engine::LogLevel::Error,
        "The advert identifier \"alSDKKey\" is not of its network's form; its network stays off"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "The advert identifier \"cBSigKey\" is not set; its network stays off"));
    // Goes through the whole captured log, not just the message about this key, as the value must
    // not turn up in another line either.
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find(kBadAlKey), std::string::npos) << line.text;

    EXPECT_FALSE(static_cast<SimulatedAl&>(services->al()).initialized());
    // The cBAppkey is accepted, but the network needs cBSigKey as well, so one missing identifier
    // of the two keeps it off.
    EXPECT_FALSE(services->cb().isInitialized());
    EXPECT_TRUE(static_cast<SimulatedAm&>(services->am()).started());
    EXPECT_TRUE(services->ua().isInitialized());
    EXPECT_EQ(services->ua().listener(), AdsHandler::Instance.get());
    EXPECT_EQ(engine.preferences().getString("packageURL", ""),
              "https://store.limbfall.example/app/limbfall");
    EXPECT_TRUE(engine::Device::screenKeptAwake());
}

TEST_F(PluginsIdSetterTest, ALaterCopyOfTheAdvertObjectsGoesAndTheFirstStays) {
    startGame();
    PluginsIdSetter* first = PluginsIdSetter::Instance.get();
    AmScript* am = AmScript::instance.get();
    startGame();  // the first scene made again (back to the menu)
    EXPECT_EQ(PluginsIdSetter::Instance.get(), first);
    EXPECT_EQ(AmScript::instance.get(), am);
    // The unchanged instance pointers do not show that the copy is gone, so the world itself is
    // searched and must hold exactly one handler.
    std::vector<AdsHandler*> handlers;
    engine.world().findObjectsOfType(handlers, true);
    EXPECT_EQ(handlers, std::vector<AdsHandler*>{AdsHandler::Instance.get()}) << "the copy stayed";
}

}  // namespace
