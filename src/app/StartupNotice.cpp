/*
 * Builds a banner across the top of the screen from a title and a detail line, then removes it
 * after a set time. The static `show` creates the objects and adds the StartupNotice component to
 * the root, whose onStart begins the countdown.
 */
#include "app/StartupNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kAboveEverything = 10000;  // the canvas order: over menus, pop-ups and fades
}  // namespace

engine::SceneObject* StartupNotice::show(engine::World& world, const std::string& title,
                                         const std::string& detail) {
    engine::SceneObject* root = world.createObject("StartupNotice");
    // The notice outlives a change of scene, so its own countdown has to remove it.
    root->setKeepAcrossLoads(true);
    root->addComponent<engine::Canvas>()->sortingOrder = kAboveEverything;

    engine::SceneObject* band = world.createObject("Band", root);
    auto* rect = band->addComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->size = {-80.0f, 176.0f};
    band->transform().setLocalPosition({0.0f, -24.0f, 0.0f});
    auto* background = band->addComponent<engine::Image>();
    background->color = {0.45f, 0.08f, 0.06f, 0.92f};
    background->acceptsTaps = false;  // the game below stays playable

    // `top` is the distance from the band's upper edge, and the height is 1.3 times the font size
    // per line. The title covers 18 to 70 (40 * 1.3 = 52) and the detail 84 to 151.6 (26 * 2 * 1.3
    // = 67.6), which fits the band's 176.
    auto addLine = [&](const char* name, const std::string& text, int size, bool bold, float top, int lines) {
        engine::SceneObject* line = world.createObject(name, band);
        auto* lineRect = line->addComponent<engine::RectTransform>();
        lineRect->anchorMin = {0.0f, 1.0f};
        lineRect->anchorMax = {1.0f, 1.0f};
        lineRect->pivot = {0.5f, 1.0f};
        lineRect->size = {-48.0f, static_cast<float>(size * lines) * 1.3f};
        line->transform().setLocalPosition({0.0f, -top, 0.0f});
        auto* label = line->addComponent<engine::Text>();
        label->text = text;
        label->fontSize = size;
        label->bold = bold;
        label->wrap = lines > 1;  // a long path breaks onto a second line
        label->alignment = engine::TextAlignment::TopLeft;
    };
    addLine("Title", title, 40, true, 18.0f, 1);
    addLine("Detail", detail, 26, false, 84.0f, 2);
    root->addComponent<StartupNotice>();
    return root;
}

void StartupNotice::onStart() { startAction(hideLater()); }

// Waits in real time, then destroys the root, since the component sits there. The pointer returned
// by `show` must not be used after that.
engine::Task StartupNotice::hideLater() {
    co_await engine::waitRealSeconds(kShownSeconds);
    object().world().destroy(&object());
}
