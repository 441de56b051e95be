// A part's creation-time and first-frame set-up: body part or attack part, tags and side, resting
// colours and sorting orders, "BLOCKCOLOR" renderers, and the hit flash's two colours in real time.
#include "CombatFixture.h"

#include "combat/FixLegContact.h"
#include "engine/core/Log.h"

namespace combat_test {
namespace {

// Builds fighters from a FighterDef, so each test controls the names, tags and welds that a part's
// set-up reads. Tags, side and body or attack role are checked straight after makeFighter, while
// resting colours and sorting orders need one frame first. The flash is then followed with runFor.
// Changes to a part's colour settings therefore have to be made between makeFighter and the first
// frame.
class SetupTest : public CombatTest {};

TEST_F(SetupTest, PartsBecomeBodyPartsOrAttackPartsOfTheirSide) {
    FighterDef def = standardFighter("Enemy", {0, -5});
    // The last two strings are the body name and the attack name. An ordinary part has just one of
    // them; this one has both, to show that the body name wins and that "ARM" also marks the part
    // as a hand.
    def.parts.push_back({"Both", {0, 2}, "ARM", "Attack"});
    engine::SceneObject* e = makeFighter(def);
    SwapColorOnHit* body = part(e, "Body");
    EXPECT_TRUE(body->isHit);
    EXPECT_TRUE(body->isBody);
    EXPECT_FALSE(body->isPlayer);
    // An enemy's body answers to the player's attack tag, while its own fist below carries
    // "EnemyAttack".
    EXPECT_EQ(body->tagHit, "PlayerAttack");
    EXPECT_EQ(body->tagTriggerCheckAttack, "SLOW_PLAYER");
    EXPECT_EQ(body->object().layerName(), "Enemy1");
    SwapColorOnHit* fist = part(e, "Fist");
    EXPECT_FALSE(fist->isHit);
    EXPECT_EQ(fist->object().tag(), "EnemyAttack");
    EXPECT_TRUE(fist->trans_pointAT);
    EXPECT_FLOAT_EQ(fist->ratioAddForceHit, 0.6f);
    EXPECT_FLOAT_EQ(fist->ratioAddForceDame, 7.0f);
    EXPECT_FLOAT_EQ(fist->ratioPowerAttack, 0.26f);
    SwapColorOnHit* both = part(e, "Both");  // both names set: a body part
    EXPECT_TRUE(both->isHit);
    EXPECT_TRUE(both->isHand);
    EXPECT_EQ(both->object().tag(), "ARM");
    EXPECT_TRUE(part(e, "HeadPlayer")->isHead);
}

TEST_F(SetupTest, AnUndeclaredAttackTagKeepsTheOldTagAndLogsTheName) {
    engine::LogCapture log;
    FighterDef def = standardFighter("Player", {0, -5});
    def.parts.push_back({"Odd", {0, 2}, "", "Sword"});
    engine::SceneObject* p = makeFighter(def);
    // The failed tag change leaves the object as it was created, and the part still counts as an
    // attack part.
    EXPECT_EQ(p->findChild("Odd")->tag(), "Untagged");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Odd"));
    EXPECT_FALSE(part(p, "Odd")->isHit);
}

TEST_F(SetupTest, RestingColoursAndOrdersLeaveBlockColourRenderersAlone) {
    engine::SceneObject* p = makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* badge = world.createObject("Badge", p->findChild("Body"));
    badge->setTag("BLOCKCOLOR");
    auto* badgeRenderer = badge->addComponent<engine::SpriteRenderer>();
    badgeRenderer->color = {0, 0, 1, 1};
    badgeRenderer->sortingOrder = 9;
    SwapColorOnHit* body = part(p, "Body");
    // The badge joins the list of renderers that the part recolours, so only its tag can keep it
    // out. Its blue colour and order 9 are values that the set-up and the flash do not use, so a
    // stray write would show.
    body->spr.emplace_back(badgeRenderer);
    SwapColorOnHit* head = part(p, "HeadPlayer");
    head->isColorLocal = true;
    head->ColorLocal = {0, 1, 0, 1};
    frames(1);
    auto* bodyRenderer = p->findChild("Body")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(bodyRenderer->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(bodyRenderer->sortingOrder, 0);
    auto* headRenderer = p->findChild("HeadPlayer")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(headRenderer->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(headRenderer->sortingOrder, 2);  // local colour 1, and the head adds 1

    body->changeColorOnHit();  // flash: colorHit, then colorHitA after timedelay / 1.5, then resting
    EXPECT_EQ(bodyRenderer->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(bodyRenderer->sortingOrder, 1);
    EXPECT_EQ(badgeRenderer->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(badgeRenderer->sortingOrder, 9);
    // On game time the first switch would take 0.0667 / 0.05, about 1.33 real seconds. Seeing the
    // second colour after 0.068 s shows that the flash follows the real clock.
    engine.time().setTimeScale(0.05f);  // slow motion does not stretch the flash
    runFor(0.1 / 1.5 + 0.001);
    EXPECT_EQ(bodyRenderer->color, (engine::Color{1, 1, 0, 1}));
    // The second colour lasts 0.1 s. The extra 0.02 s is one frame of slack, because the switch
    // back happens on the first frame after the time is up.
    runFor(0.12);  // a further timedelay, checked once per frame
    EXPECT_EQ(bodyRenderer->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(bodyRenderer->sortingOrder, 0);
    EXPECT_EQ(badgeRenderer->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(SetupTest, TheFirstFrameSetUpRunsAgainOnlyAfterOffCalls) {
    engine::SceneObject* p = makeFighter(standardFighter("Player", {0, -5}));
    frames(1);
    SwapColorOnHit* body = part(p, "Body");
    EXPECT_TRUE(body->callStart);
    auto* renderer = p->findChild("Body")->getComponent<engine::SpriteRenderer>();
    // Black serves as a marker: the set-up would overwrite it with the resting white, so its
    // survival shows that the direct onStart call did nothing.
    renderer->color = {0, 0, 0, 1};
    body->onStart();
    EXPECT_EQ(renderer->color, (engine::Color{0, 0, 0, 1}));
    body->offCalls();
    body->onStart();
    EXPECT_EQ(renderer->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(SetupTest, ARigPartWithoutTheWeldItNeedsStopsItsSetUpWhileHeadAndNeckGoOn) {
    struct Case {
        const char* name;
        bool goesOn;
    };
    const Case cases[] = {
        {"HeadPlayer", true},
        {"1Quad_Nect ", true},
        {"2Quad_Hand_Left", false},
        {"3Quad_Leg_Left", false},
        {"3Quad_Leg_Left (1)", false},
        {"2Quad_Hand_Right(1)", false},
        {"Body", true},  // not a part of the rig: asked for no weld
    };
    engine::LogCapture log;
    FighterDef def = standardFighter("Player", {0, -5});
    // Drops the standard parts so that the fighter consists only of the cases below, none of which
    // has a weld.
    def.parts.clear();
    float y = 0.0f;
    for (const Case& c : cases) {
        // Raises y by one for each part, so that they do not sit on top of each other.
        def.parts.push_back({c.name, {0, y += 1.0f}, "BODY", ""});
        def.parts.back().joint = false;
    }
    engine::SceneObject* p = makeFighter(def);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapColorOnHit* s = part(p, c.name);
        // The inertia of 0.31 is written after the step that asks for the weld, so it tells
        // whether the set-up got past that point. The exact comparison works because the value is
        // assigned, not computed.
        EXPECT_EQ(s->rg2d->inertia() == 0.31f, c.goesOn);  // a later step of the set-up
        const std::string warning =
            std::string("SwapColorOnHit: the part \"") + c.name + "\" has no fixed joint; its set-up stops";
        // Checked both ways: a part that stops must log its own name, and one that goes on must
        // not log the warning at all.
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, warning), !c.goesOn);
    }
    // In a complete rig this reference and the leg separation component are both present, as
    // ScenarioTest checks. Here they show that the steps after the missing weld were skipped.
    EXPECT_FALSE(part(p, "2Quad_Hand_Left")->boxBoxCollider);
    EXPECT_EQ(p->findChild("3Quad_Leg_Left")->getComponent<FixLegContact>(), nullptr);
    EXPECT_EQ(part(p, "2Quad_Hand_Right(1)")->nameTag, "HAND");  // named before its weld was asked for
}

}  // namespace
}  // namespace combat_test
