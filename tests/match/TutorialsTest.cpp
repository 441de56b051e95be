// The in-match tutorials on the real story scenes: the controls overlay in front of the mission
// panel (pages, layout choice, done, never show again) and the three booster pop-ups with their
// deaf seconds, their order and keys.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "match/HealthBarControll.h"
#include "match/TutorialManager.h"
#include "match/TutorialPowers.h"
#include "progression/BoosterManager.h"

#include <string>

namespace {

const std::string kTutorial = "canvasTutorial/Frame/";
const std::string kBar = "GUI_/BoosterLayer/Boosters/";
const std::string kPop = "GUI_/BoosterLayer/TutorialPop";

class TutorialsTest : public MatchTest {
protected:
    TutorialsTest() {
        for (const char* key : {"BOOSTER_HEALTH", "BOOSTER_STRENGH", "BOOSTER_KILL"})
            prefs().setInt(key, 3);
    }
    // A story level opened from the level list (its panel or tutorial shown).
    void openLevel(const char* scene = "PathOfNinja_1") {
        open(scene, false);
        runReal(1.0);
    }
    engine::Color colourOf(const std::string& path) {
        return find(path)->getComponent<engine::Panel>()->color;
    }
    HealthScript* player() { return engine::world().findWithTag("Player")->getComponent<HealthScript>(); }
    // The health bar reads a hit that leaves `fill` of the player's health.
    void hitTo(float fill) {
        const int total = prefs().getInt("TotalHealth1", 8);
        prefs().setInt("TotalDame1", static_cast<int>(total * (1.0f - fill) + 0.5f));
        prefs().setString("DameChanged1", "true");
        engine.runFrame();
    }
};

TEST_F(TutorialsTest, AFirstRunOpensTheControlsOnPageOneAndTheMissionPanelFollowsDoneOrNeverAgain) {
    struct Case {
        const char* button;
        int neverShowAgain;  // stored afterwards
    };
    for (const Case& c : {Case{"BtnDone", 0}, Case{"BtnNeverShow", 1}}) {
        openLevel();
        ASSERT_TRUE(shown("canvasTutorial")) << c.button;
        EXPECT_FALSE(shown("GUI_/MissionPanel"));
        EXPECT_TRUE(BadLogic::pause);
        EXPECT_TRUE(shown(kTutorial + "JoystickTip"));
        EXPECT_FALSE(shown(kTutorial + "ControlTip"));
        EXPECT_TRUE(shown(kTutorial + "BtnNext"));
        EXPECT_EQ(colourOf(kTutorial + "StatusA"), colourOf(kTutorial + "DotCurrent"));
        EXPECT_EQ(colourOf(kTutorial + "StatusB"), colourOf(kTutorial + "DotOther"));

        click(kTutorial + c.button);
        engine.runFrame();
        EXPECT_EQ(find("canvasTutorial"), nullptr) << c.button;
        EXPECT_TRUE(shown("GUI_/MissionPanel")) << c.button;
        EXPECT_EQ(prefs().getInt("NEVERSHOWAGAIN"), c.neverShowAgain);
    }
    openLevel();  // never again: the panel straight away
    EXPECT_EQ(find("canvasTutorial"), nullptr);
    EXPECT_TRUE(shown("GUI_/MissionPanel"));
}

TEST_F(TutorialsTest, PagesFlipByButtonsAndBySwipes) {
    openLevel();
    click(kTutorial + "BtnNext");
    EXPECT_FALSE(shown(kTutorial + "JoystickTip"));
    EXPECT_TRUE(shown(kTutorial + "ControlTip"));
    EXPECT_FALSE(shown(kTutorial + "BtnNext"));
    EXPECT_EQ(colourOf(kTutorial + "StatusB"), colourOf(kTutorial + "DotCurrent"));
    click(kTutorial + "ControlTip/BtnBack");
    EXPECT_TRUE(shown(kTutorial + "JoystickTip"));

    // A sideways swipe over the frame flips to the other page, either way.
    auto* frame = find("canvasTutorial/Frame")->getComponent<engine::Panel>();
    const engine::Vec2 centre = frame->rectTransform().screenCenter();
    for (const bool page2 : {true, false}) {
        const engine::Vec2 from = centre + engine::Vec2{0.0f, 250.0f},
                           to = from + engine::Vec2{-400.0f, 0.0f};
        engine::UiPointer::down(0, from);
        engine::UiPointer::drag(0, to);
        engine::UiPointer::up(0, to);
        EXPECT_EQ(shown(kTutorial + "ControlTip"), page2);
    }
}

TEST_F(TutorialsTest, OpeningKeepsTheStoredLayoutAndOnlyATapChangesIt) {
    for (const int stored : {0, 1}) {
        prefs().setInt("JOY_LEFT", stored);
        openLevel();
        EXPECT_EQ(prefs().getInt("JOY_LEFT"), stored) << "opening changed the layout";
        EXPECT_EQ(shown(kTutorial + "JoystickTip/MarkLeft"), stored == 0);
        EXPECT_EQ(shown(kTutorial + "JoystickTip/MarkRight"), stored == 1);
        EXPECT_EQ(find("GUI_/GUIPlay/CanvasJoyLeft")->activeSelf(), stored == 0);  // (play is not shown yet)

        // The other side's button: stored, marked and applied to the match display at once.
        click(kTutorial + (stored == 0 ? "JoystickTip/BtnStickRight" : "JoystickTip/BtnStickLeft"));
        EXPECT_EQ(prefs().getInt("JOY_LEFT"), 1 - stored);
        EXPECT_EQ(shown(kTutorial + "JoystickTip/MarkLeft"), stored == 1);
        EXPECT_EQ(find("GUI_/GUIPlay/CanvasJoyLeft")->activeSelf(), stored == 1);
        EXPECT_EQ(GUIManager::Instance->joystickIsLeft, stored == 0);
    }
}

TEST_F(TutorialsTest, TheFirstFallToThreeQuartersOpensTheHealthPopupWhichIsDeafForTwoRealSeconds) {
    openAndPlay("PathOfNinja_1");
    player()->changeHealth(prefs().getInt("TotalHealth1", 8) / 4);
    engine.runFrame();
    ASSERT_TRUE(shown(kPop));
    EXPECT_TRUE(TutorialPowers::isTutorialActive);
    EXPECT_EQ(textOf(kPop + "/Title"), "HEALTH BOOSTER");
    EXPECT_EQ(textOf(kPop + "/Text"),
              "Let's Try Health Booster. Health Booster Increases Our Player Health back to 100%");
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    // The health booster is the one lit: the others are hidden behind the dark overlay.
    EXPECT_TRUE(shown(kBar + "BoosterBlack"));
    EXPECT_TRUE(shown(kBar + "BtnHealth"));
    EXPECT_FALSE(shown(kBar + "BtnStrength"));
    EXPECT_FALSE(shown(kBar + "BtnKill"));

    const double opened = engine.time().realTime();
    runReal(1.9);
    click(kPop + "/TapAnywhere");
    EXPECT_TRUE(shown(kPop)) << "a tap within the first 2 real seconds";
    runUntil([&] { return engine.time().realTime() - opened > 2.05; }, 1.0);
    click(kPop + "/TapAnywhere");
    EXPECT_FALSE(shown(kPop));
    EXPECT_FALSE(TutorialPowers::isTutorialActive);
    EXPECT_EQ(player()->dame, 0);  // healed, with the booster
    EXPECT_FLOAT_EQ(HealthBarControll::Instance->fill(), 1.0f);
    EXPECT_EQ(prefs().getInt("BOOSTER_HEALTH"), 2);
    EXPECT_EQ(prefs().getString("isTutorial1Finished"), "true");
    EXPECT_TRUE(BoosterManager::UsedSkill);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(shown(kBar + "BoosterBlack"));
    EXPECT_TRUE(shown(kBar + "BtnKill"));
    EXPECT_TRUE(find(kBar + "BtnHealth")->getComponent<engine::Button>()->interactable);
}

TEST_F(TutorialsTest, ThePopupsComeInTheOrderHealthKillStrength) {
    struct Case {
        const char* done;  // tutorial steps done before ("1", "13", ...)
        float fill;        // the health bar after the hit
        int shownId;       // the pop-up that opens (0: none)
    };
    for (const Case& c : {Case{"", 0.75f, 1}, Case{"", 0.8f, 0}, Case{"1", 0.75f, 3}, Case{"1", 0.8f, 0},
                          Case{"13", 0.8f, 2}, Case{"13", 0.85f, 0}, Case{"123", 0.1f, 0}}) {
        for (const char step : std::string("123"))
            prefs().setString(std::string("isTutorial") + step + "Finished",
                              std::string(c.done).find(step) != std::string::npos ? "true" : "");
        openAndPlay("PathOfNinja_1");
        hitTo(c.fill);
        EXPECT_EQ(shown(kPop), c.shownId != 0) << "done " << c.done << " fill " << c.fill;
        if (c.shownId) {
            EXPECT_EQ(TutorialPowers::Instance->TutorialID, c.shownId) << "done " << c.done;
        }
    }
}

TEST_F(TutorialsTest, APopupWhoseBoosterRanOutLeavesTheMatchPausedBehindTheStore) {
    prefs().setString("isTutorial1Finished", "true");
    prefs().setInt("BOOSTER_KILL", 0);
    openAndPlay("PathOfNinja_1");
    TutorialPowers::Instance->ShowTutorial(3);
    runReal(2.1);
    click(kPop + "/TapAnywhere");
    EXPECT_FALSE(shown(kPop));
    EXPECT_TRUE(shown("GUI_/BoosterStore"));
    EXPECT_EQ(prefs().getString("isTutorial3Finished"), "true");
    runReal(1.5);  // and still nothing moves behind the store
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(TutorialsTest, NoLessonInTheEndlessModeNorOnceTheMatchIsDecided) {
    for (const char* scene : {"EndlessMode", "PathOfNinja_1"}) {
        openAndPlay(scene);
        if (std::string(scene) == "PathOfNinja_1") livingEnemies().at(0)->death();  // the winning blow
        TutorialPowers::Instance->ShowTutorial(1);
        engine.runFrame();
        EXPECT_FALSE(TutorialPowers::isTutorialActive) << scene;
        EXPECT_FALSE(BadLogic::pause) << scene;
        EXPECT_NE(prefs().getString("isTutorial1Finished"), "true") << scene;
    }
}

}  // namespace
