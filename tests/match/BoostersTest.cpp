// The boosters on the real story scenes: the buttons over play and on the pause screen, what each
// booster does and when it spends nothing, the empty stock that opens the booster store, and
// buying there.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "core/CoinManager.h"
#include "match/HealthBarControll.h"
#include "match/VikingSpawnEnemy.h"
#include "progression/BoosterManager.h"
#include "progression/BoosterScript.h"
#include "progression/Item_Booster.h"

#include <string>

namespace {

const std::string kBar = "GUI_/BoosterLayer/Boosters/";
const std::string kPauseBoosters = "GUI_/PauseScreen/PanelSilver_Frame/Boosters/";
const std::string kStore = "GUI_/BoosterStore/";
const char* const kButtons[] = {"BtnHealth", "BtnStrength", "BtnKill"};
const char* const kStocks[] = {"BOOSTER_HEALTH", "BOOSTER_STRENGH", "BOOSTER_KILL"};
const char* const kTutorialKeys[] = {"isTutorial1Finished", "isTutorial2Finished", "isTutorial3Finished"};

class BoostersTest : public MatchTest {
protected:
    // What a fresh installation stores: 3 of each booster, 10 coins.
    void freshInstall() {
        for (const char* key : kStocks)
            prefs().setInt(key, 3);
        prefs().setInt("TotalCoins", 10);
        CoinManager::GetCoin();
    }
    void finishTutorials() {
        for (const char* key : kTutorialKeys)
            prefs().setString(key, "true");
    }
    engine::Button* button(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    HealthScript* player() { return engine::world().findWithTag("Player")->getComponent<HealthScript>(); }
    void use(int index) { click(kBar + kButtons[index]); }
};

TEST_F(BoostersTest, AFreshInstallHasThreeOfEachButEveryButtonWaitsForItsTutorialStep) {
    freshInstall();
    openAndPlay("PathOfNinja_1");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown(kBar + kButtons[i])) << kButtons[i];  // on the fight display, not only on pause
        EXPECT_EQ(textOf(kBar + kButtons[i] + "/Badge"), "3") << kButtons[i];
        EXPECT_FALSE(button(kBar + kButtons[i])->interactable) << kButtons[i];
    }
    EXPECT_EQ(HealthBarControll::Instance->btnBooster.get(),
              find(kBar + "BtnHealth"));  // the one that pulses

    // Each step done makes its own booster usable: at the next match, and on the pause screen at once.
    prefs().setString(kTutorialKeys[2], "true");
    openAndPlay("PathOfNinja_1");
    EXPECT_FALSE(button(kBar + "BtnHealth")->interactable);
    EXPECT_TRUE(button(kBar + "BtnKill")->interactable);
    click("GUI_/HUD/BtnPause");
    prefs().setString(kTutorialKeys[0], "true");
    engine.runFrame();
    EXPECT_TRUE(button(kPauseBoosters + "BtnHealth")->interactable);
    EXPECT_FALSE(button(kPauseBoosters + "BtnStrength")->interactable);
    EXPECT_TRUE(button(kPauseBoosters + "BtnKill")->interactable);
    EXPECT_EQ(textOf(kPauseBoosters + "BtnHealth/Badge"), "3");
}

TEST_F(BoostersTest, ASecondHealthOrStrengthBoosterInAMatchNeitherActsNorSpends) {
    freshInstall();
    finishTutorials();
    openAndPlay("PathOfNinja_1");
    player()->changeHealth(6);
    engine.runFrame();
    use(BoosterManager::kHealth);
    EXPECT_EQ(player()->dame, 0);
    EXPECT_FLOAT_EQ(HealthBarControll::Instance->fill(), 1.0f);
    EXPECT_TRUE(BadLogic::useHealth);
    use(BoosterManager::kStrength);
    EXPECT_TRUE(BadLogic::boosterStengh);
    EXPECT_TRUE(BoosterManager::UsedSkill);

    player()->changeHealth(4);
    engine.runFrame();
    use(BoosterManager::kHealth);
    use(BoosterManager::kStrength);
    EXPECT_EQ(player()->dame, 4);  // not healed again
    EXPECT_EQ(prefs().getInt("BOOSTER_HEALTH"), 2);
    EXPECT_EQ(prefs().getInt("BOOSTER_STRENGH"), 2);
    EXPECT_EQ(textOf(kBar + "BtnHealth/Badge"), "2");
    EXPECT_TRUE(BadLogic::boosterStengh);

    // The next match starts without either.
    openAndPlay("PathOfNinja_1");
    EXPECT_FALSE(BadLogic::useHealth);
    EXPECT_FALSE(BadLogic::boosterStengh);
    EXPECT_FALSE(BoosterManager::UsedSkill);
}

TEST_F(BoostersTest, TwoKillBoostersEachSpendOneAndFellWhatIsOnTheFieldThen) {
    freshInstall();
    finishTutorials();
    openAndPlay("Viking_1");  // two enemies, then the wave brings one per death
    runReal(1.1);             // the wave spawner takes its first second
    ASSERT_EQ(livingEnemies().size(), 2u);
    use(BoosterManager::kKill);
    EXPECT_EQ(livingEnemies().size(), 2u);  // they fall one frame later
    engine.runFrame();
    EXPECT_EQ(prefs().getInt("BOOSTER_KILL"), 2);
    EXPECT_EQ(VikingSpawnEnemy::Instance_->count, 1);  // the second death brought the next one
    ASSERT_EQ(livingEnemies().size(), 1u);

    use(BoosterManager::kKill);
    engine.runFrames(2);
    EXPECT_EQ(prefs().getInt("BOOSTER_KILL"), 1);
    EXPECT_EQ(VikingSpawnEnemy::Instance_->count, 2);
    EXPECT_EQ(livingEnemies().size(), 1u);  // the newcomer was not on the field at the second use
    EXPECT_FALSE(BadLogic::win);
}

TEST_F(BoostersTest, UsingABoosterFromThePauseScreenResumesTheMatch) {
    freshInstall();
    finishTutorials();
    openAndPlay("PathOfNinja_1");
    click("GUI_/HUD/BtnPause");
    ASSERT_TRUE(BadLogic::pause);
    click(kPauseBoosters + "BtnStrength");
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FALSE(shown("GUI_/PauseScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(BadLogic::boosterStengh);
    EXPECT_EQ(prefs().getInt("BOOSTER_STRENGH"), 2);
}

TEST_F(BoostersTest, AnEmptyStockPausesTheMatchAndOpensTheStoreWhereExactlyThePriceBuysOne) {
    freshInstall();
    finishTutorials();
    prefs().setInt("BOOSTER_HEALTH", 0);
    openAndPlay("PathOfNinja_1");
    EXPECT_EQ(textOf(kBar + "BtnHealth/Badge"), "0");
    EXPECT_TRUE(button(kBar + "BtnHealth")->interactable);  // an empty booster still answers a tap
    use(BoosterManager::kHealth);
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    ASSERT_TRUE(shown("GUI_/BoosterStore"));
    EXPECT_FALSE(BadLogic::useHealth);
    engine.runFrame();

    auto* offer = find(kStore + "Frame/OfferHealth")->getComponent<Item_Booster>();
    CoinManager::coin = offer->price;
    CoinManager::UpCoin();
    engine.runFrame();
    EXPECT_EQ(textOf(kStore + "Frame/OfferHealth/BtnBuy/Price"), std::to_string(offer->price));
    click(kStore + "Frame/OfferHealth/BtnBuy");
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(prefs().getInt("TotalCoins"), 0);
    EXPECT_EQ(prefs().getInt("BOOSTER_HEALTH"), 1);
    EXPECT_EQ(textOf(kStore + "Frame/OfferHealth/TxtValue"), "X 1");
    EXPECT_TRUE(shown(kStore + "PurchaseAnim"));
    EXPECT_EQ(textOf(kStore + "PurchaseAnim/Panel/Title"), "HEALTH +1");
    engine.runFrame();
    EXPECT_EQ(textOf(kStore + "Frame/CoinBox/TxtCoin"), "0");
    EXPECT_EQ(textOf("GUI_/HUD/CoinBox/TxtCoin"), "0");  // the match's coin label follows the purchase
    EXPECT_EQ(textOf(kBar + "BtnHealth/Badge"), "1");

    // Short of coins: the message with its way to the coin store; nothing is taken.
    click(kStore + "Frame/OfferHealth/BtnBuy");
    EXPECT_TRUE(shown(kStore + "NoCoinsMsg"));
    EXPECT_EQ(prefs().getInt("BOOSTER_HEALTH"), 1);
    click(kStore + "NoCoinsMsg/Frame/BtnCoins");
    EXPECT_FALSE(shown(kStore + "NoCoinsMsg"));
    EXPECT_TRUE(shown(kStore + "CoinStore"));
    click(kStore + "CoinStore/Frame/BtnBack");
    EXPECT_FALSE(shown(kStore + "CoinStore"));

    // Back to the match, where the bought booster works.
    click(kStore + "Frame/BtnBack");
    EXPECT_FALSE(shown("GUI_/BoosterStore"));
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    use(BoosterManager::kHealth);
    EXPECT_TRUE(BadLogic::useHealth);
    EXPECT_EQ(prefs().getInt("BOOSTER_HEALTH"), 0);
}

TEST_F(BoostersTest, TheStoreOpenedOverThePauseScreenGoesBackToIt) {
    freshInstall();
    finishTutorials();
    prefs().setInt("BOOSTER_STRENGH", 0);
    openAndPlay("PathOfNinja_1");
    click("GUI_/HUD/BtnPause");
    EXPECT_TRUE(shown(kPauseBoosters + "BlockStrength"));  // none left
    EXPECT_FALSE(shown(kPauseBoosters + "BlockHealth"));
    BoosterManager::Instance->ActiveBooster(BoosterManager::kStrength);
    ASSERT_TRUE(shown("GUI_/BoosterStore"));
    click(kStore + "Frame/BtnBack");
    EXPECT_TRUE(shown("GUI_/PauseScreen"));
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(BoostersTest, ABoosterTappedOnceTheMatchIsDecidedIsKept) {
    freshInstall();
    finishTutorials();
    openAndPlay("PathOfNinja_1");
    livingEnemies().at(0)->death();
    ASSERT_TRUE(BadLogic::win);
    for (int i = 0; i < 3; ++i)
        use(i);
    engine.runFrame();
    for (const char* key : kStocks)
        EXPECT_EQ(prefs().getInt(key), 3) << key;
    EXPECT_FALSE(BoosterManager::UsedSkill);
}

TEST_F(BoostersTest, AnOfferThatSellsNoBoosterTakesNoCoins) {
    freshInstall();
    prefs().setInt("BOOSTER_KILL", 0);
    finishTutorials();
    openAndPlay("PathOfNinja_1");
    use(BoosterManager::kKill);
    ASSERT_TRUE(shown("GUI_/BoosterStore"));
    auto* offer = find(kStore + "Frame/OfferKill")->getComponent<Item_Booster>();
    for (const char* bad : {"TotalCoins", "BOOSTER_KILLS"}) {
        offer->key_Booster = bad;
        CoinManager::coin = 500;
        offer->OnClickBuy();
        EXPECT_EQ(CoinManager::coin, 500) << bad;
        EXPECT_EQ(prefs().getInt("TotalCoins"), 10) << bad;
    }
}

}  // namespace
