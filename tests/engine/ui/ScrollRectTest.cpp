// Scroll lists: a drag moves the content along the allowed axes and tells the list when it starts
// and ends; a press on a button inside that is dragged away becomes the list's drag (no click),
// while a tap still clicks the button.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFocus.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Builds a canvas with a list filling it, a small content object inside the list and a 400 x 400
// card button on the content, so that scrolling carries the button along. Listeners count clicks
// and drag starts and ends, and the tests compare these counts with the content's position after
// scripted pointer events.
class ScrollRectTest : public ::testing::Test {
protected:
    Engine engine;
    Canvas* canvas = nullptr;
    ScrollRect* list = nullptr;
    SceneObject* content = nullptr;
    Button* button = nullptr;
    int clicks = 0, begins = 0, ends = 0;

    void SetUp() override {
        Screen::setSize(1920, 1080);
        SceneObject* c = engine.world().createObject("Canvas");
        canvas = c->addComponent<Canvas>();
        SceneObject* area = engine.world().createObject("List", c);
        area->addComponent<RectTransform>()->stretchToParent();
        list = area->addComponent<ScrollRect>();
        content = engine.world().createObject("Content", area);
        content->addComponent<RectTransform>()->size = {10, 10};
        SceneObject* b = engine.world().createObject("Card", content);
        b->addComponent<RectTransform>()->size = {400, 400};
        button = b->addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
        list->content = content;
        list->onBeginDrag.addListener([this] { ++begins; });
        list->onEndDrag.addListener([this] { ++ends; });
        engine.runFrame();
    }
    // The screen size is static state, so it is put back for the tests that run later.
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Takes an offset from the canvas centre, with y up, and returns the screen point the pointer
    // calls need. The card starts out covering -200 to 200 on both axes.
    Vec2 at(float x, float y) { return canvas->canvasToScreen({960 + x, 540 + y}); }
};

// The pointer moves by (-300, -100), and only the x part reaches the content. Two drag events
// still make one begin.
TEST_F(ScrollRectTest, ADragMovesTheContentOnlyAlongItsAxes) {
    UiPointer::down(0, at(600, 300));  // beside the card
    UiPointer::drag(0, at(500, 250));
    UiPointer::drag(0, at(300, 200));
    EXPECT_TRUE(list->dragging());
    EXPECT_EQ(begins, 1);
    UiPointer::up(0, at(300, 200));
    EXPECT_FALSE(list->dragging());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(content->transform().localPosition().x, -300.0f, 0.5f);
    EXPECT_NEAR(content->transform().localPosition().y, 0.0f, 0.5f);  // horizontal only
    list->horizontal = false;
    list->vertical = true;
    // The card has scrolled to -500 to -100 by now, so this press misses it too.
    UiPointer::down(0, at(600, 0));
    UiPointer::drag(0, at(400, 100));
    UiPointer::up(0, at(400, 100));
    EXPECT_NEAR(content->transform().localPosition().x, -300.0f, 0.5f);
    EXPECT_NEAR(content->transform().localPosition().y, 100.0f, 0.5f);
    EXPECT_EQ(clicks, 0);
}

// The content ends at -250, the full distance from the press, so the part moved before the
// hand-over is not lost.
TEST_F(ScrollRectTest, AButtonDraggedAwayHandsItsPressToTheListAndATapStillClicks) {
    UiPointer::tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
    // A small wobble stays the button's press.
    UiPointer::down(0, at(0, 0));
    UiPointer::drag(0, at(10, 0));
    EXPECT_TRUE(button->pressed());
    UiPointer::up(0, at(10, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(begins, 0);
    // A drag past the hand-over distance scrolls the list and never clicks.
    UiPointer::down(0, at(0, 0));
    // This point is still on the card: the distance takes the press from the button, not leaving
    // its rectangle.
    UiPointer::drag(0, at(-100, 0));
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(list->dragging());
    UiPointer::drag(0, at(-250, 0));
    UiPointer::up(0, at(-250, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(content->transform().localPosition().x, -250.0f, 0.5f);
}

TEST_F(ScrollRectTest, HidingTheListEndsItsDrag) {
    UiPointer::down(0, at(600, 300));
    UiPointer::drag(0, at(400, 300));
    ASSERT_TRUE(list->dragging());
    list->object().setActive(false);
    EXPECT_FALSE(list->dragging());
    EXPECT_EQ(ends, 1);
    // Released only after the checks, so the end counted above comes from hiding the list.
    UiPointer::up(0, at(400, 300));
}

TEST(UiFocusTest, TheFocusIsAShownButtonAndCountsItsMoves) {
    Engine engine;
    SceneObject* c = engine.world().createObject("Canvas");
    c->addComponent<Canvas>();
    auto* a = engine.world().createObject("A", c)->addComponent<Button>();
    auto* b = engine.world().createObject("B", c)->addComponent<Button>();
    // The counter is static, so moves are counted from here. Setting the same button twice adds
    // one move, not two.
    const unsigned before = UiFocus::moves();
    UiFocus::set(a);
    UiFocus::set(a);
    UiFocus::set(b);
    EXPECT_EQ(UiFocus::current(), b);
    EXPECT_EQ(UiFocus::moves(), before + 2);
    b->object().setActive(false);
    EXPECT_EQ(UiFocus::current(), nullptr);  // a hidden button is no focus
    UiFocus::set(nullptr);
}

}  // namespace
