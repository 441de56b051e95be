// Keyboard and gamepad use of the screens: a focus always stands on a reachable button, so the
// first press acts; it moves to the nearest button in the pressed direction; Enter, Space or A
// press it; Escape or B press the screen's back button; a pointer press takes the focus along.
#include "MatchFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiFocus.h"
#include "match/MenuNavigator.h"
#include "services/social/SocialService.h"

namespace {

class NavigatorTest : public MatchTest {
protected:
    MenuNavigator* nav = nullptr;

    void openMenu() {
        ASSERT_TRUE(engine.scenes().loadNow("Start"));
        runReal(1.1);
        nav = find("Canvas")->getComponent<MenuNavigator>();
        ASSERT_TRUE(nav);
        if (shown("Canvas/winDaily")) {  // a new day's reward on top: later
            key(engine::key::Escape);
            runReal(0.3);
        }
    }
    void key(int code) {
        engine::Input& input = *engine::Input::current();
        input.handleEvent({engine::InputEvent::Type::KeyDown, code, 0});
        engine.runFrame();
        input.handleEvent({engine::InputEvent::Type::KeyUp, code, 0});
        engine.runFrame();
    }
    void pad(engine::PadButton b) {
        engine::Input& input = *engine::Input::current();
        input.handleEvent({engine::InputEvent::Type::PadButtonDown, static_cast<int>(b), 1});
        engine.runFrame();
        input.handleEvent({engine::InputEvent::Type::PadButtonUp, static_cast<int>(b), 1});
        engine.runFrame();
    }
    std::string focusName() {
        engine::Button* f = nav->focused();
        return f ? f->object().name() : "<none>";
    }
};

TEST_F(NavigatorTest, TheFocusStandsOnTheScreensFirstChoiceAndTheFirstPressActs) {
    openMenu();
    EXPECT_EQ(focusName(), "one_player");  // before any key
    EXPECT_EQ(engine::UiFocus::current(), nav->focused());
    key(engine::key::Return);  // the very first key presses it
    runReal(0.3);
    EXPECT_TRUE(shown("Canvas/GUISelectMode"));
}

TEST_F(NavigatorTest, ADirectionMovesToTheNearestButtonThatWay) {
    openMenu();
    struct Step {
        int key;
        const char* focus;
    };
    // PLAY, below it ENDLESS (left) and 2 PLAYERS (right), then the bottom row.
    const Step steps[] = {{engine::key::Up, "one_player"},  // nothing above it
                          {engine::key::Down, "click_EndlessMode"},  {engine::key::Right, "clickMultiplayer"},
                          {engine::key::Down, "showLeaderBoardsUI"}, {engine::key::Right, "click_Exit"},
                          {engine::key::Left, "showLeaderBoardsUI"}, {engine::key::Left, "click_Boosters"},
                          {engine::key::Up, "click_EndlessMode"},    {engine::key::Up, "one_player"}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focusName(), s.focus);
    }
    // W A S D move it too.
    key(engine::key::S);
    EXPECT_EQ(focusName(), "click_EndlessMode");
}

TEST_F(NavigatorTest, AKeyPressedAndLetGoWithinOneFrameStillActs) {
    openMenu();
    engine::Input& input = *engine::Input::current();
    input.handleEvent({engine::InputEvent::Type::KeyDown, engine::key::Down, 0});
    input.handleEvent({engine::InputEvent::Type::KeyUp, engine::key::Down, 0});
    engine.runFrame();
    EXPECT_EQ(focusName(), "click_EndlessMode");
    engine.runFrame();  // one press, one step
    EXPECT_EQ(focusName(), "click_EndlessMode");
}

TEST_F(NavigatorTest, PressesMadeDuringPlayDoNotActOnTheNextScreen) {
    open("PathOfNinja_1");
    ASSERT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
    engine::Input& input = *engine::Input::current();
    for (int k : {engine::key::Return, engine::key::S}) {  // steering and a stray Enter
        input.handleEvent({engine::InputEvent::Type::KeyDown, k, 0});
        engine.runFrame();
        input.handleEvent({engine::InputEvent::Type::KeyUp, k, 0});
    }
    engine.runFrame();
    GUIManager::Instance->click_Pause();
    engine.runFrames(3);
    EXPECT_TRUE(shown("GUI_/PauseScreen"));  // no stray press resumed or left the match
    auto* fightNav = find("GUI_")->getComponent<MenuNavigator>();
    ASSERT_TRUE(fightNav->focused());
    EXPECT_EQ(fightNav->focused()->object().name(), "BtnResume");
}

TEST_F(NavigatorTest, APopUpTakesTheFocusAndGivesItBackWhenItCloses) {
    openMenu();
    key(engine::key::Down);
    key(engine::key::Right);
    EXPECT_EQ(focusName(), "clickMultiplayer");
    key(engine::key::Space);
    ASSERT_TRUE(shown("Canvas/GUIVersus"));
    EXPECT_EQ(focusName(), "click_classic");
    std::vector<engine::Button*> reachable;
    nav->reachableButtons(reachable);
    for (engine::Button* b : reachable)  // the dimmer hides the screen behind
        EXPECT_TRUE(b->object().isDescendantOf(*find("Canvas/GUIVersus"))) << b->object().name();
    key(engine::key::Escape);
    EXPECT_FALSE(shown("Canvas/GUIVersus"));
    runReal(0.3);
    EXPECT_EQ(focusName(), "clickMultiplayer");
}

TEST_F(NavigatorTest, TheGamepadMovesPressesAndGoesBack) {
    openMenu();
    engine::Input& input = *engine::Input::current();
    input.handleEvent({engine::InputEvent::Type::PadAdded, 0, 1});
    pad(engine::PadButton::DpadDown);
    pad(engine::PadButton::DpadDown);
    EXPECT_EQ(focusName(), "click_Boosters");
    pad(engine::PadButton::DpadLeft);
    EXPECT_EQ(focusName(), "click_Options");
    pad(engine::PadButton::A);
    EXPECT_TRUE(shown("Canvas/GUIOptions"));
    runReal(0.3);
    pad(engine::PadButton::B);
    EXPECT_FALSE(shown("Canvas/GUIOptions"));
}

TEST_F(NavigatorTest, AScreenOnACanvasOfItsOwnIsDrivenTooAndEscapeClosesIt) {
    engine.addModule(makeSocialService(""));
    openMenu();
    key(engine::key::Down);
    key(engine::key::Down);
    key(engine::key::Right);
    ASSERT_EQ(focusName(), "showLeaderBoardsUI");
    key(engine::key::Return);
    ASSERT_TRUE(shown("LeaderboardScreen/Frame"));
    ASSERT_TRUE(nav->focused());
    EXPECT_TRUE(nav->focused()->object().isDescendantOf(*find("LeaderboardScreen")));
    key(engine::key::Escape);  // its close button, though the menu's list does not name it
    EXPECT_FALSE(shown("LeaderboardScreen/Frame"));
    EXPECT_TRUE(shown("Canvas/GUIStart"));
    EXPECT_FALSE(shown("Canvas/GUIExit"));
}

TEST_F(NavigatorTest, APointerPressMovesTheFocusAlong) {
    openMenu();
    engine::Button* exit = find("Canvas/GUIStart/Row/click_Exit")->getComponent<engine::Button>();
    const engine::Vec2 at = exit->rectTransform().screenCenter();
    engine::UiPointer::down(0, at);
    engine.runFrame();
    EXPECT_EQ(focusName(), "click_Exit");
    engine::UiPointer::up(0, at);
    engine.runFrame();
    EXPECT_TRUE(shown("Canvas/GUIExit"));
}

// The options' volume sliders: up and down reach them between the switches, left and right move the
// focused one a twentieth of its range (onto the marks of five percent), held keys repeat, and a
// pointer on a slider takes the focus too.
TEST_F(NavigatorTest, AFocusedSliderMovesWithLeftAndRightInStepsOfFivePercent) {
    openMenu();
    click("Canvas/GUIStart/Row/click_Options");
    runReal(0.3);
    ASSERT_EQ(focusName(), "Button");  // the music switch
    auto* music = find("Canvas/GUIOptions/Frame/MusicVolume/Slider")->getComponent<engine::Slider>();
    auto* sound = find("Canvas/GUIOptions/Frame/SoundVolume/Slider")->getComponent<engine::Slider>();
    ASSERT_TRUE(music && sound);
    struct Step {
        int key;
        const engine::Slider* focus;  // nullptr: a button
        float music, sound;
    };
    const Step steps[] = {
        {engine::key::Down, music, 100, 100},
        {engine::key::Left, music, 95, 100},
        {engine::key::A, music, 90, 100},
        {engine::key::Right, music, 95, 100},
        {engine::key::Right, music, 100, 100},
        {engine::key::Right, music, 100, 100},   // the end of the range
        {engine::key::Down, nullptr, 100, 100},  // the sound switch
        {engine::key::Down, sound, 100, 100},
        {engine::key::Left, sound, 100, 95},
        {engine::key::Up, nullptr, 100, 95},
        {engine::key::Up, music, 100, 95},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(nav->focusedWidget(), s.focus ? static_cast<const engine::Widget*>(s.focus)
                                                : static_cast<const engine::Widget*>(nav->focused()));
        EXPECT_FLOAT_EQ(music->value(), s.music);
        EXPECT_FLOAT_EQ(sound->value(), s.sound);
    }
    EXPECT_EQ(nav->focused(), nullptr);  // a slider is no button
    EXPECT_EQ(engine::UiFocus::current(), music);
    runReal(0.5);
    EXPECT_EQ(engine::prefs().getInt("SOUND_VOLUME", 0), 95);  // stored as a move of the slider stores it

    // A held key repeats; a value a pointer left between the marks comes onto them.
    engine::Input& input = *engine::Input::current();
    input.handleEvent({engine::InputEvent::Type::KeyDown, engine::key::Left, 0});
    runReal(0.95);  // the first step, then one after 0.4 s and every 0.12 s
    input.handleEvent({engine::InputEvent::Type::KeyUp, engine::key::Left, 0});
    engine.runFrame();
    EXPECT_LE(music->value(), 80) << "more than the press's own step";
    EXPECT_FLOAT_EQ(std::fmod(music->value(), 5.0f), 0.0f);
    music->setValue(83);
    key(engine::key::Right);
    EXPECT_FLOAT_EQ(music->value(), 85);
    key(engine::key::Left);
    key(engine::key::Left);
    EXPECT_FLOAT_EQ(music->value(), 75);

    const engine::Vec2 at = sound->rectTransform().screenCenter();
    engine::UiPointer::down(0, at);
    engine.runFrame();
    EXPECT_EQ(nav->focusedWidget(), sound);
    engine::UiPointer::up(0, at);
    engine.runFrame();
}

TEST_F(NavigatorTest, DuringPlayTheFocusRestsAndTheFightScreensGetItBack) {
    open("PathOfNinja_1");
    ASSERT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
    auto* fightNav = find("GUI_")->getComponent<MenuNavigator>();
    ASSERT_TRUE(fightNav);
    engine.runFrame();
    EXPECT_EQ(fightNav->focused(), nullptr);
    EXPECT_EQ(engine::UiFocus::current(), nullptr);
    GUIManager::Instance->click_Pause();
    engine.runFrame();
    ASSERT_TRUE(fightNav->focused());
    EXPECT_TRUE(fightNav->focused()->object().isDescendantOf(*find("GUI_/PauseScreen")));
}

}  // namespace
