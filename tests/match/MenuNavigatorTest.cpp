// Keyboard use of the screens: the focus moves over the buttons a tap could reach, Enter presses.
#include "MatchFixture.h"

#include "match/MenuNavigator.h"

namespace {

void key(int code, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.code = code;
    engine::Input::current()->handleEvent(e);
}

TEST_F(MatchTest, KeyboardMovesOverTheReachableButtonsAndEnterPresses) {
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    runReal(1.0);
    auto* nav = find("Canvas")->getComponent<MenuNavigator>();
    ASSERT_TRUE(nav);
    std::vector<engine::Button*> reachable;
    nav->reachableButtons(reachable);
    ASSERT_GE(reachable.size(), 8u);
    EXPECT_EQ(reachable[0]->visibleText(), "OPTIONS");  // top to bottom, left to right
    EXPECT_EQ(nav->focused(), nullptr);                 // nothing shows until a key is used

    for (int press = 0; press < 2; ++press) {  // the first press shows the focus, the next moves it
        key(engine::key::Down, true);
        engine.runFrame();
        key(engine::key::Down, false);
        engine.runFrame();
    }
    ASSERT_TRUE(nav->focused());
    EXPECT_EQ(nav->focused()->visibleText(), "PATH OF NINJA 1");

    // A pop-up hides the buttons behind it from the focus.
    key(engine::key::Up, true);
    engine.runFrame();
    key(engine::key::Up, false);
    key(engine::key::Return, true);
    engine.runFrame();
    key(engine::key::Return, false);
    engine.runFrame();
    EXPECT_TRUE(shown("Canvas/Options"));
    nav->reachableButtons(reachable);
    for (engine::Button* b : reachable)
        EXPECT_TRUE(b->object().isDescendantOf(*find("Canvas/Options"))) << b->visibleText();
}

TEST_F(MatchTest, GamepadMovesTheFocusAndItsAButtonPresses) {
    ASSERT_TRUE(engine.scenes().loadNow("Start"));
    runReal(1.0);
    engine::Input& input = *engine::Input::current();
    input.handleEvent({engine::InputEvent::Type::PadAdded, 0, 1});
    auto press = [&](engine::PadButton b) {
        input.handleEvent({engine::InputEvent::Type::PadButtonDown, static_cast<int>(b), 1});
        engine.runFrame();
        input.handleEvent({engine::InputEvent::Type::PadButtonUp, static_cast<int>(b), 1});
        engine.runFrame();
    };
    press(engine::PadButton::DpadDown);  // shows the focus on the first button
    press(engine::PadButton::A);
    EXPECT_TRUE(shown("Canvas/Options"));
}

}  // namespace
