// UI widgets: anchored layout at several screen sizes, hit-testing to the top-most widget that
// accepts taps, taps passed up to buttons, blockers and panels swallowing taps, sliders, and
// widgets declared in a scene file.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/ui/Blocker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SwipeArea.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// Lays out widgets on a 1920 x 1080 canvas, where one canvas unit is one pixel, and sends them
// pointer events. Canvas points count up from the bottom left, while screen points count down from
// the top left, so tests convert between them before tapping.
class WidgetTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::setSize(1920, 1080);
        canvasObject = engine.world().createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // A widget object with a rectangle: fixed anchors at `anchor`, pivot at the centre.
    template <class W>
    W* make(const char* name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        // Without a parent the widget goes directly on the canvas. Among siblings the one made
        // later lies on top, so the order of these calls decides which widget a tap hits.
        SceneObject* o = engine.world().createObject(name, parent ? parent : canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        // Both anchors at one point make the size absolute. With the anchors apart, the size is
        // added to the space between them.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->size = size;
        o->transform().setLocalPosition({position, 0.0f});
        return o->addComponent<W>();
    }

    static Vec2 screenPoint(const Canvas& c, Vec2 canvasPoint) { return c.canvasToScreen(canvasPoint); }
};

// Compares within a small tolerance, as scaled layouts carry rounding errors.
void expectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.w, want.w, 1e-3f);
    EXPECT_NEAR(r.h, want.h, 1e-3f);
}

// At 1920 x 1080 the corner image is centred 60 left of and 40 below the top right, so its
// rectangle starts at 1920 - 60 - 50 = 1810 and 1080 - 40 - 25 = 1015. The child's pivot is its
// own bottom left, so it starts at 100 + 10 and 50 + 20 at each screen size.
TEST_F(WidgetTest, AnchoredRectanglesFollowTheScreen) {
    auto* corner = make<Image>("Corner", nullptr, {1.0f, 1.0f}, {-60.0f, -40.0f}, {100.0f, 50.0f});
    auto* full = make<Panel>("Full", nullptr, {0.5f, 0.5f}, {}, {});
    full->rectTransform().stretchToParent();
    full->rectTransform().size = {-200.0f, -100.0f};  // a margin of 100 x 50 on each side
    auto* child = make<Image>("Child", &full->object(), {0.0f, 0.0f}, {10.0f, 20.0f}, {40.0f, 40.0f});
    child->rectTransform().pivot = {0.0f, 0.0f};

    struct Case {
        int w, h;
        float scale;
        Vec2 canvasSize;
    };
    // 1920x1080 is the reference; 1280x720 halves nothing but scales by 2/3; 2560x1080 is wider.
    for (Case c : {Case{1920, 1080, 1.0f, {1920, 1080}}, Case{1280, 720, 2.0f / 3.0f, {1920, 1080}},
                   Case{2560, 1080, 1.1547005f, {2217.0251f, 935.3074f}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::setSize(c.w, c.h);
        // The scale is the geometric mean of the width and height ratios to the reference. For
        // 2560 x 1080 these are 1.333 and 1, giving 1.1547, and the canvas becomes 2560 / 1.1547 =
        // 2217 units wide.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Vec2 size = canvas->size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
        expectRect(corner->canvasRect(), {size.x - 60 - 50, size.y - 40 - 25, 100, 50});
        expectRect(full->canvasRect(), {100, 50, size.x - 200, size.y - 100});
        expectRect(child->canvasRect(), {110, 70, 40, 40});
        Vec2 centre = corner->rectTransform().screenCenter();
        EXPECT_NEAR(centre.x, (size.x - 60) * c.scale, 0.01f);
        // Screen y runs downwards, hence the subtraction. At 1280 x 720 the centre is at 720 -
        // 1040 * 2/3 = 26.7.
        EXPECT_NEAR(centre.y, c.h - (size.y - 40) * c.scale, 0.01f);
    }
}

// The box doubles about its centre (960, 540), which puts its top right corner at (1160, 640). The
// inner image's centre is then 20 rather than 10 in from that corner, and its size is 40.
TEST_F(WidgetTest, ScaleOfAParentScalesItsChildrenAboutThePivot) {
    auto* box = make<Panel>("Box", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* inner = make<Image>("Inner", &box->object(), {1.0f, 1.0f}, {-10, -10}, {20, 20});
    box->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    expectRect(box->canvasRect(), {760, 440, 400, 200});
    // The child's size and offset double with its parent.
    expectRect(inner->canvasRect(), {1160 - 40, 640 - 40, 40, 40});
}

// Across, the lower button spans 810 to 1110 and the upper one 860 to 1160. So x = 960 lies on
// both and x = 830 on the lower one alone.
TEST_F(WidgetTest, TapsGoToTheTopMostWidgetThatAcceptsThem) {
    auto* below = make<Button>("Below", nullptr, {0.5f, 0.5f}, {}, {300, 300});
    auto* above = make<Button>("Above", nullptr, {0.5f, 0.5f}, {50, 0}, {300, 300});
    auto* glass = make<Image>("Glass", nullptr, {0.5f, 0.5f}, {}, {300, 300});
    glass->acceptsTaps = false;  // drawn on top, but not hit
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.addListener([&] { ++belowClicks; });
    above->onClick.addListener([&] { ++aboveClicks; });

    Vec2 overlap = screenPoint(*canvas, {960, 540});
    Vec2 onlyBelow = screenPoint(*canvas, {830, 540});
    Vec2 nothing = screenPoint(*canvas, {10, 10});
    EXPECT_EQ(Canvas::hitTest(overlap), above);
    EXPECT_EQ(UiPointer::tap(overlap), above);
    EXPECT_EQ(UiPointer::tap(onlyBelow), below);
    // A tap that meets no widget returns null.
    EXPECT_EQ(UiPointer::tap(nothing), nullptr);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);

    above->object().setActive(false);  // hidden widgets are not hit
    EXPECT_EQ(UiPointer::tap(overlap), below);
    EXPECT_EQ(belowClicks, 2);

    // A canvas with a higher sorting order is on top of this one, whatever was made first.
    SceneObject* topObject = engine.world().createObject("Top");
    auto* topCanvas = topObject->addComponent<Canvas>();
    topCanvas->sortingOrder = 5;
    auto* cover = make<Image>("Cover", topObject, {0.5f, 0.5f}, {}, {100, 100});
    EXPECT_EQ(Canvas::hitTest(overlap), cover);
    // Raising the first canvas above 5 puts its widgets back on top of the cover, so the order is
    // read at the time of the hit test.
    canvas->sortingOrder = 6;
    EXPECT_EQ(Canvas::hitTest(overlap), below);
}

TEST_F(WidgetTest, ATapOnAButtonsPictureOrTextClicksTheButton) {
    auto* button = make<Button>("BtnPlay", nullptr, {0.5f, 0.5f}, {}, {300, 120});
    auto* look = button->object().addComponent<Image>();
    auto* label = make<Text>("Label", &button->object(), {0.5f, 0.5f}, {}, {300, 120});
    label->text = "PLAY";
    label->acceptsTaps = true;  // even a text that takes taps hands them to its button
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    Vec2 centre = button->rectTransform().screenCenter();
    // The hit test reports the label itself, while the tap returns the button: the tap climbs from
    // the widget hit to the parent that handles it.
    EXPECT_EQ(Canvas::hitTest(centre), label);
    EXPECT_EQ(UiPointer::tap(centre), button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->visibleText(), "PLAY");
    EXPECT_EQ(Button::findByVisibleText("PLAY"), button);
    EXPECT_EQ(Button::findByVisibleText("QUIT"), nullptr);

    // Held: the pressed look tints the picture; a release outside the button does not click.
    UiPointer::down(3, centre);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(look->tint(), button->pressedColor);
    // This is a screen point near the top left corner, far outside the button.
    UiPointer::drag(3, {5, 5});
    UiPointer::up(3, {5, 5});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(look->tint(), button->normalColor);
    EXPECT_EQ(clicks, 1);

    // Not usable: no click from a tap nor from code, and the disabled look.
    button->interactable = false;
    // Brings the picture's tint in line with the flag without waiting for a frame.
    button->applyLook();
    EXPECT_EQ(look->tint(), button->disabledColor);
    UiPointer::tap(centre);
    // The result tells whether the click went through, so code can see that a disabled button
    // refused it.
    EXPECT_FALSE(button->click());
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    EXPECT_TRUE(button->click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, BlockersAndPanelsSwallowTaps) {
    auto* button = make<Button>("Btn", nullptr, {0.5f, 0.5f}, {}, {300, 120});
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    Vec2 centre = button->rectTransform().screenCenter();

    // A blocker covers the whole canvas, whatever its own rectangle.
    auto* blocker = make<Blocker>("Block", nullptr, {0.0f, 0.0f}, {}, {1, 1});
    EXPECT_EQ(UiPointer::tap(centre), blocker);
    // The point is near the top left of the screen, while the blocker's own 1 x 1 rectangle sits
    // at the bottom left.
    EXPECT_EQ(UiPointer::tap({3, 3}), blocker);
    EXPECT_EQ(clicks, 0);
    blocker->object().setActive(false);
    EXPECT_EQ(UiPointer::tap(centre), button);
    EXPECT_EQ(clicks, 1);

    auto* panel = make<Panel>("Popup", nullptr, {0.5f, 0.5f}, {}, {600, 400});
    // The panel takes the tap by default although nothing listens to it, which keeps a popup from
    // leaking taps to the button behind.
    EXPECT_EQ(UiPointer::tap(centre), panel);
    EXPECT_EQ(clicks, 1);
    panel->acceptsTaps = false;
    UiPointer::tap(centre);
    EXPECT_EQ(clicks, 2);

    // A press held while the blocker appears is not turned into a click.
    UiPointer::down(1, centre);
    // Hiding the button between press and release drops the press, and showing it again afterwards
    // does not bring the click back.
    button->object().setActive(false);
    UiPointer::up(1, centre);
    button->object().setActive(true);
    EXPECT_EQ(clicks, 2);
}

// The slider spans 760 to 1160, so a pointer at 860 is a quarter along: 0.5 + 0.25 * 2 = 1. The
// release at the last dragged point changes nothing and so adds no report.
TEST_F(WidgetTest, SlidersFollowThePointerAndReportChanges) {
    auto* slider = make<Slider>("Speed", nullptr, {0.5f, 0.5f}, {}, {400, 40});
    slider->minValue = 0.5f;
    slider->maxValue = 2.5f;
    std::vector<float> seen;
    slider->onValueChanged.addValueListener([&](float v) { seen.push_back(v); });

    UiPointer::down(0, screenPoint(*canvas, {760 + 100, 540}));  // a quarter of the way
    UiPointer::drag(0, screenPoint(*canvas, {2000, 540}));       // past the end: the maximum
    UiPointer::up(0, screenPoint(*canvas, {2000, 540}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[1], 2.5f);

    slider->setValue(2.5f);  // no change, no call
    // The value is still held to the range, so 0 becomes the minimum of 0.5, but the listener is
    // not called.
    slider->setValueWithoutNotify(0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->wholeNumbers = true;
    // Rounds to 2 and gives the third report.
    slider->setValue(1.6f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(seen.size(), 3u);
    slider->interactable = false;
    // The left end of the slider: were it usable, this tap would move the value down.
    UiPointer::tap(screenPoint(*canvas, {760, 540}));
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

// A drag counts when it goes at least the minimum distance sideways and further sideways than up
// or down. The last case moves 150 across, which is long enough, but 200 up, so it is refused.
TEST_F(WidgetTest, ASwipeAreaReadsLongSidewaysDragsOnly) {
    auto* area = make<SwipeArea>("Pages", nullptr, {0.5f, 0.5f}, {}, {1200, 800});
    area->minDistance = 120.0f;
    int swipes = 0;
    area->onSwipe.addListener([&] { ++swipes; });
    struct Case {
        Vec2 from, to;  // canvas units
        int swipes;     // after this drag, in all
        int direction;  // of the last swipe
    };
    for (const Case& c : {Case{{900, 540}, {700, 560}, 1, -1},    // 200 to the left: a swipe
                          Case{{700, 540}, {880, 520}, 2, 1},     // 180 to the right
                          Case{{700, 540}, {800, 540}, 2, 1},     // 100: too short
                          Case{{700, 300}, {850, 500}, 2, 1}}) {  // more up than sideways
        UiPointer::down(0, screenPoint(*canvas, c.from));
        UiPointer::drag(0, screenPoint(*canvas, (c.from + c.to) * 0.5f));
        UiPointer::up(0, screenPoint(*canvas, c.to));
        // Counts add up over the cases, and a refused drag leaves the last direction as it was.
        EXPECT_EQ(swipes, c.swipes);
        EXPECT_EQ(area->lastDirection(), c.direction);
    }
    // A button over the area takes its own presses.
    auto* button = make<Button>("Next", area->object().parent(), {0.5f, 0.5f}, {}, {200, 120});
    EXPECT_EQ(UiPointer::tap(button->rectTransform().screenCenter()), button);
}

// A component that exists for the scene test below, where the button's click reaches it by name
// alone.
struct ClickTarget : Behaviour {
    int clicks = 0;
    void Count() { ++clicks; }
};
// Registers the component under the name the scene text uses and ties the op name to the method.
// As a namespace-scope object it does this at program start, before a scene is loaded. Both
// strings must match the scene text.
const ComponentType<ClickTarget> clickTargetType("WidgetTestClickTarget",
                                                 [](auto& t) { t.op("Count", &ClickTarget::Count); });

// Nothing is wired in code here: the scene data gives the button its target object, component and
// op.
TEST_F(WidgetTest, WidgetsAreDeclaredInSceneFiles) {
    const char* scene = R"({"objects": [
      {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 2}, {"type": "WidgetTestClickTarget"}],
       "children": [
        {"name": "BtnPlay", "position": [0, -100], "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [320, 90]},
          {"type": "Image", "color": "#3080FF", "fillAmount": 1},
          {"type": "Button", "interactable": true,
           "onClick": [{"target": "Menu", "component": "WidgetTestClickTarget", "op": "Count"}]}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            {"type": "Text", "text": "Play", "fontSize": 48, "alignment": "Center", "color": [1, 1, 1, 1]}]}]},
        {"name": "Speed", "components": [{"type": "Slider", "minValue": 0, "maxValue": 2, "value": 1.5}]}]}]})";
    std::vector<SceneObject*> roots;
    std::string error;
    // Staging builds the objects and hands back their roots, or fails with an error text. The
    // assertion stops the test there, before the roots are used.
    ASSERT_TRUE(SceneLoader::stageSceneText(engine.world(), scene, "Menu", roots, error)) << error;
    // Only after the commit are the staged objects looked up, laid out and tapped.
    engine.world().commit(roots);
    SceneObject* menu = roots.at(0);
    auto* button = menu->findChild("BtnPlay")->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(menu->findChild("BtnPlay/Label")->getComponent<Text>()->currentText(), "Play");
    EXPECT_EQ(menu->findChild("Speed")->getComponent<Slider>()->value(), 1.5f);
    // The centre is 100 below the canvas centre, at (960, 440). Half of 320 x 90 taken off gives
    // (800, 395).
    expectRect(button->canvasRect(), {800, 395, 320, 90});

    EXPECT_EQ(UiPointer::tap(button->rectTransform().screenCenter()), button);
    EXPECT_EQ(Button::findByVisibleText("Play"), button);
    // One tap gives exactly one call, although the label, the picture and the button all lie under
    // the point.
    EXPECT_EQ(menu->getComponent<ClickTarget>()->clicks, 1);
}

}  // namespace
