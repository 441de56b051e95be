// Every screen at every shape: the menu's screens and pop-ups and the fight's play, pause, end and
// pop-up screens, each at 16:9 (windowed and fullscreen), 4:3, a tall phone's 19.5:9 and 21:9, hold
// no text that spills out of its rectangle, no two buttons a tap can reach that overlap, no text
// over a button it is not part of, and nothing that the screen's edge cuts (cards of a list that
// scrolls sideways excepted). And at the fight's default zoom a fighter stands at
// least 15 % of the screen's height.
#include "MenuFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widget.h"
#include "match/EndGameScript.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"16:9", 1280, 720},
                         {"16:9 fullscreen", 1920, 1080},
                         {"4:3", 1024, 768},
                         {"19.5:9", 1560, 720},
                         {"21:9", 1680, 720}};

// The path of an object from its root, for messages.
std::string pathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// A rectangle of a widget in screen pixels (x, y: upper-left corner).
engine::Rect screenRect(const engine::Widget& w) {
    const engine::Canvas* c = w.canvas();
    const engine::Rect r = w.canvasRect();
    if (!c) return r;
    const engine::Vec2 a = c->canvasToScreen({r.x, r.y + r.h}), b = c->canvasToScreen({r.x + r.w, r.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The inked part of a text's picture, in its pixels (a wrapped picture is as wide as its box).
engine::Rect inkOf(const engine::Sprite& picture) {
    int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixels()[static_cast<std::size_t>(y) * picture.width() + x].a > 16) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// What a widget puts on the screen, in pixels: a text the ink of its picture where the picture
// lands, another widget its rectangle; nothing for a clear widget or one with an empty text.
engine::Rect drawnRect(const engine::Widget& w) {
    if (w.drawColor().a <= 0.01f) return {};
    if (const auto* t = dynamic_cast<const engine::Text*>(&w)) {
        const engine::Sprite* picture = t->text.empty() ? nullptr : t->rendered();
        if (!picture) return {};
        const engine::Rect box = screenRect(w);
        const engine::Vec2 k = t->rectTransform().canvasScale();
        const float kx = std::fabs(k.x), ky = std::fabs(k.y);
        const float pw = picture->width() * kx, ph = picture->height() * ky;
        float x = box.x + 0.5f * (box.w - pw);  // as Text lines its picture up in its box
        switch (t->alignment) {
            case engine::TextAlignment::TopLeft:
            case engine::TextAlignment::Left:
            case engine::TextAlignment::BottomLeft:
                x = box.x;
                break;
            case engine::TextAlignment::TopRight:
            case engine::TextAlignment::Right:
            case engine::TextAlignment::BottomRight:
                x = box.x + box.w - pw;
                break;
            default:
                break;
        }
        const engine::Rect ink = inkOf(*picture);
        return {x + ink.x * kx, box.y + 0.5f * (box.h - ph) + ink.y * ky, ink.w * kx, ink.h * ky};
    }
    return screenRect(w);
}

bool overlap(const engine::Rect& a, const engine::Rect& b, float tolerance) {
    return a.x + tolerance < b.x + b.w && b.x + tolerance < a.x + a.w && a.y + tolerance < b.y + b.h &&
           b.y + tolerance < a.y + a.h;
}

// In a list that scrolls sideways (the story cards), where cards beyond the screen and under its
// arrows are the point of the list.
bool inSidewaysList(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (const auto* list = p->getComponent<engine::ScrollRect>(); list && list->horizontal) return true;
    return false;
}

bool within(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// What a player would call broken in the layout shown now: texts larger than their rectangles,
// reachable buttons that overlap another or leave the screen.
std::vector<std::string> layoutFaults() {
    std::vector<std::string> faults;
    std::vector<engine::Button*> reachable;
    std::vector<engine::Widget*> shownParts;  // texts and pictures
    // The order everything is drawn in: a text covers a button only when it is drawn over it.
    std::map<const engine::Widget*, int> drawRank;
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::sortedCanvases(canvases);
    std::vector<engine::Widget*> drawn;
    for (const engine::Canvas* c : canvases)
        c->collectWidgets(drawn);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawRank[drawn[i]] = static_cast<int>(i);
    for (engine::Widget* w : engine::Widget::active().items()) {
        if (!w->shown() || !w->canvas()) continue;
        if (auto* t = dynamic_cast<engine::Text*>(w)) {
            if (t->text.empty() || t->drawColor().a <= 0.01f) continue;
            const engine::Sprite* picture = t->rendered();
            if (!picture) continue;
            const float s = t->canvas()->scaleFactor();
            const engine::Rect r = t->canvasRect();
            // Drawn at the scale of the widget and its parents (a frame shrunk to fit, an animation).
            const engine::Vec2 k = t->rectTransform().canvasScale();
            const float pw = static_cast<float>(picture->width()) / s * std::fabs(k.x);
            const float ph = static_cast<float>(picture->height()) / s * std::fabs(k.y);
            if (pw > r.w + 2.0f || ph > r.h + 2.0f) {
                std::ostringstream m;
                m << pathOf(t->object()) << ": the text \"" << t->text << "\" takes " << std::lround(pw)
                  << " x " << std::lround(ph) << " units in a " << std::lround(r.w) << " x "
                  << std::lround(r.h) << " rectangle";
                faults.push_back(m.str());
            }
        }
        if (!inSidewaysList(w->object()) &&
            (dynamic_cast<engine::Text*>(w) || dynamic_cast<engine::Image*>(w)))
            shownParts.push_back(w);
        if (auto* b = dynamic_cast<engine::Button*>(w)) {
            const engine::Rect r = screenRect(*b);
            const engine::Widget* hit = engine::Canvas::hitTest({r.x + 0.5f * r.w, r.y + 0.5f * r.h});
            if (hit && within(hit->object(), b->object()) && !inSidewaysList(b->object()))
                reachable.push_back(b);
        }
    }
    const float W = static_cast<float>(engine::Screen::width()),
                H = static_cast<float>(engine::Screen::height());
    for (std::size_t i = 0; i < reachable.size(); ++i) {
        const engine::Rect a = screenRect(*reachable[i]);
        if (a.x < -2.0f || a.y < -2.0f || a.x + a.w > W + 2.0f || a.y + a.h > H + 2.0f)
            faults.push_back(pathOf(reachable[i]->object()) + ": the button is cut by the screen's edge");
        for (std::size_t j = i + 1; j < reachable.size(); ++j)
            if (overlap(a, screenRect(*reachable[j]), 2.0f))
                faults.push_back(pathOf(reachable[i]->object()) + " overlaps " +
                                 pathOf(reachable[j]->object()));
    }
    for (engine::Widget* part : shownParts) {
        const engine::Rect r = drawnRect(*part);
        if (r.w <= 0.0f || r.h <= 0.0f) continue;
        const bool text = dynamic_cast<engine::Text*>(part) != nullptr;
        // Texts and pictures lie on the screen (full-screen dimmers and fills reach its edges).
        if (r.x < -2.0f || r.y < -2.0f || r.x + r.w > W + 2.0f || r.y + r.h > H + 2.0f)
            faults.push_back(pathOf(part->object()) + ": cut by the screen's edge");
        // A text on no button never covers one.
        if (!text) continue;
        for (engine::Button* b : reachable)
            if (!within(part->object(), b->object()) && drawRank[part] > drawRank[b] &&
                overlap(r, screenRect(*b), 2.0f))
                faults.push_back(pathOf(part->object()) + " covers the button " + pathOf(b->object()));
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

class LayoutTest : public MenuTest {
protected:
    ~LayoutTest() override {
        engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Checks the screen `show` opens (and `hide` closes) at every shape.
    void checkEveryShape(const std::string& screen, const std::function<void()>& show,
                         const std::function<void()>& hide = {}) {
        show();
        for (const Shape& shape : kShapes) {
            engine::Screen::setSize(shape.w, shape.h);
            engine.runFrame();
            engine.runFrame();  // rows lay out after their updates; the texts fit the new scale
            for (const std::string& fault : layoutFaults())
                ADD_FAILURE() << screen << " at " << shape.name << ": " << fault;
        }
        engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        if (hide) hide();
        engine.runFrame();
    }

    void setShown(std::string_view path, bool on) {
        engine::SceneObject* o = find(path);
        ASSERT_TRUE(o) << path;
        o->setActive(on);
    }
    // A menu screen or pop-up shown alone over the start screen (or instead of it).
    void menuScreen(const std::string& path, bool overStart) {
        checkEveryShape(
            path,
            [&] {
                setShown("Canvas/GUIStart", overStart);
                for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
                    setShown(path.substr(0, at), true);
                setShown(path, true);
            },
            [&] {
                setShown(path, false);
                setShown("Canvas/GUIStart", true);
            });
    }
};

TEST_F(LayoutTest, EveryMenuScreenAndPopUpFitsEveryScreenShape) {
    openMenu();
    checkEveryShape("the start screen", [] {});
    for (const char* screen : {"Canvas/GUIContinue", "Canvas/GUISelectMode", "Canvas/GUISelect"})
        menuScreen(screen, false);
    for (const char* popup :
         {"Canvas/GUIOptions", "Canvas/winDaily", "Canvas/Store", "Canvas/UICoinsStore",
          "Canvas/LockedLevelPopup", "Canvas/GUIExit", "Canvas/NoLifeMsg", "Canvas/BuyLifePopup",
          "Canvas/GUIVersus", "Canvas/GUIComingSoon", "Canvas/Controls"})
        menuScreen(popup, true);
    menuScreen("Canvas/Store/GUIBoosters", true);
    checkEveryShape("the leaderboards",
                    [&] { EXPECT_EQ(steps("tap-op LeaderboardController.showLeaderBoardsUI\n"), ""); });
}

TEST_F(LayoutTest, EveryFightScreenFitsEveryScreenShape) {
    open("PathOfNinja_1", false);  // a first match: the controls tutorial, then the mission panel
    runReal(1.0);
    checkEveryShape("the controls tutorial", [] {});
    EXPECT_EQ(steps("tap DONE\n"), "");
    checkEveryShape("the mission panel", [] {});
    EXPECT_EQ(steps("tap-op PanelMission.clickStart\n"), "");
    ASSERT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
    checkEveryShape("play", [] {});
    checkEveryShape(
        "the pause screen", [&] { click("GUI_/HUD/BtnPause"); },
        [&] { GUIManager::Instance->click_UnPause(); });
    checkEveryShape(
        "the extra-time pop-up", [&] { setShown("GUI_/ExtraTimePopup", true); },
        [&] { setShown("GUI_/ExtraTimePopup", false); });
    auto* end = find("GUI_/EndScreen")->getComponent<EndGameScript>();
    ASSERT_TRUE(end);
    checkEveryShape("the win panel", [&] {
        setShown("GUI_/EndScreen", true);
        end->onWin();
    });
    checkEveryShape("the lose panel", [&] { end->_onLose(false); });
}

TEST_F(LayoutTest, TheEndlessAndTwoPlayerEndScreensFitEveryScreenShape) {
    openAndPlay("EndlessMode");
    auto* end = find("GUI_/EndScreen")->getComponent<EndGameScript>();
    ASSERT_TRUE(end);
    checkEveryShape("the endless end screen", [&] {
        setShown("GUI_/EndScreen", true);
        end->_onLose(true);
    });
    openAndPlay("2 Player");
    checkEveryShape("two-player play", [] {});
    checkEveryShape("the two-player end panel", [&] { setShown("GUI_/SoloMode/EndPanel", true); });
}

// At the fight's default zoom (its normal camera size) a standing fighter is at least 15 % of the
// screen's height, in every one-on-one scene.
TEST_F(LayoutTest, AFighterStandsAtLeastFifteenPercentOfTheScreenHighInAOneOnOne) {
    for (const char* scene : {"PathOfNinja_1", "Boxer_1", "2 Player", "2PlayerBoxer"}) {
        SCOPED_TRACE(scene);
        open(scene);
        engine::SceneObject* player = engine::world().findWithTag("Player");
        ASSERT_TRUE(player);
        float top = -1e9f, bottom = 1e9f;
        std::vector<engine::SpriteRenderer*> parts;
        player->getComponentsInChildren(parts, false);
        for (const engine::SpriteRenderer* s : parts) {
            const engine::Vec2 p = s->transform().position().xy();
            const float half = 0.5f * std::max(s->boundsSize().x, s->boundsSize().y);
            top = std::max(top, p.y + half);
            bottom = std::min(bottom, p.y - half);
        }
        ASSERT_TRUE(SlowMotionScript::Instance);
        const float view = 2.0f * SlowMotionScript::Instance->ortgSizeNormal;
        EXPECT_GE((top - bottom) / view, 0.15f)
            << "a fighter " << (top - bottom) << " units high in a view of " << view;
    }
}

}  // namespace
