/*
 * Keeps two thighs apart by measuring the distance between their force points each frame and
 * pushing both legs when it falls below `minRange`. The push directions come from two markers
 * placed at set-up, one under each point. The thigh handles and both points must be filled in
 * before `SetOnStart` runs, and nothing is measured until `checking` is switched on.
 */
#include "combat/FixLegContact.h"

#include "combat/RigDefinition.h"
#include "combat/SwapColorOnHit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"

namespace {

const engine::ComponentType<FixLegContact> registration("FixLegContact", [](auto& t) {
    t.field("minRange", &FixLegContact::minRange);
});

// An empty or unknown template, or a failed copy, falls back to a plain object, so the caller gets
// a marker in each case.
engine::SceneObject* makeMarker(const engine::TemplateRef& pref, const char* name, engine::SceneObject& at,
                                engine::SceneObject& parent) {
    engine::World& world = engine::world();
    engine::SceneObject* marker = nullptr;
    if (!pref.empty() && engine::SceneLoader::templateExists(pref.path))
        marker = engine::SceneLoader::instantiate(world, pref.path);
    if (!marker) marker = world.createObject(name);
    marker->setName(name);
    marker->transform().setPosition(at.transform().position());
    marker->setParent(&parent, true);
    return marker;
}

}  // namespace

void FixLegContact::SetOnStart() {
    engine::SceneObject* main = pointMain.get();
    engine::SceneObject* dual = pointDual.get();
    if (main && dual) {
        // Each marker takes the other thigh's position but hangs under its own thigh's point, so
        // it follows that thigh from then on.
        transMainDirec = makeMarker(pref, "PosFixLeg", *dual, *main);
        transDualDirec = makeMarker(pref, "PosFixLegDual", *main, *dual);
    }
    // The shin is looked up by name beside the thigh, under the thigh's parent. A missing one
    // gives null, and `fixing` then skips its push.
    auto shinOf = [](const engine::Handle<SwapColorOnHit>& thigh, const char* name) -> SwapColorOnHit* {
        const SwapColorOnHit* t = thigh.get();
        const engine::SceneObject* root = t ? t->object().parent() : nullptr;
        const engine::SceneObject* shin = root ? root->findChild(name) : nullptr;
        return shin ? shin->getComponent<SwapColorOnHit>() : nullptr;
    };
    swapMain_2 = shinOf(swapMain, RigDefinition::of(RigPart::shinLeft).name);
    swapDual_2 = shinOf(swapDual, RigDefinition::of(RigPart::shinRight).name);
}

void FixLegContact::onUpdate() {
    const SwapColorOnHit* thigh = swapMain.get();
    // A disabled left thigh component also stops the check.
    if (!checking || !thigh || !thigh->enabled()) return;
    engine::SceneObject* main = pointMain.get();
    engine::SceneObject* dual = pointDual.get();
    if (!main || !dual) return;
    distance = (main->transform().position() - dual->transform().position()).length();
    if (distance < minRange) fixing();
}

// Can be called directly, so it tests the pause and all four points itself. If one is missing it
// returns without starting the pause.
void FixLegContact::fixing() {
    if (ignore) return;
    engine::SceneObject* main = pointMain.get();
    engine::SceneObject* dual = pointDual.get();
    engine::SceneObject* mainDirec = transMainDirec.get();
    engine::SceneObject* dualDirec = transDualDirec.get();
    if (!main || !dual || !mainDirec || !dualDirec) return;
    // Points from the left thigh to where the right one was at set-up. With the left at (0, 0) and
    // the right at (1, 0), a is (1, 0) and b is (-1, 0); the negated pushes send the left leg to
    // -x and the right leg to +x. The vectors are not normalised, so a wider stance at set-up
    // gives larger ones.
    const engine::Vec2 a = mainDirec->transform().position().xy() - main->transform().position().xy();
    const engine::Vec2 b = dualDirec->transform().position().xy() - dual->transform().position().xy();
    if (SwapColorOnHit* p = swapMain.get()) p->add_froce_fixStay(-a, 1.0f);
    if (SwapColorOnHit* p = swapMain_2.get()) p->add_froce_fixStay(-a, 0.6f);
    if (SwapColorOnHit* p = swapDual.get()) p->add_froce_fixStay(-b, 1.0f);
    if (SwapColorOnHit* p = swapDual_2.get()) p->add_froce_fixStay(-b, 0.6f);
    // Without this pause the push would repeat on every frame the thighs stay close.
    ignore = true;
    startAction(ignoreOff());
}

engine::Task FixLegContact::ignoreOff() {
    co_await engine::waitRealSeconds(0.5);
    ignore = false;
}
