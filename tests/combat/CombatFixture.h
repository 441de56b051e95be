#pragma once
// A small world for combat tests: the project's tags and layers, physics without gravity, a fixed
// 0.02 s frame (one physics step per frame), small fighters built in code from a few parts, and a
// recorder in combat's ports instead of the match flow.

#include "PortRecorder.h"

#include "combat/HealthScript.h"
#include "combat/MovementScript.h"
#include "combat/PickUpWeapon.h"
#include "combat/SetupScript.h"
#include "combat/SwapColorOnHit.h"
#include "combat/TypeAttack.h"
#include "core/CoreState.h"
#include "engine/core/Contact.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace combat_test {

inline constexpr double kFrame = 0.02;

struct PartDef {
    std::string name;
    engine::Vec2 position;
    std::string nameTag;        // body part kind, or empty
    std::string nameTagAttack;  // "Attack" for attack parts
    TYPE_ATTACK attack = TYPE_ATTACK::PUNCH;
    bool joint = true;  // a fixed joint to the root's body
    bool isLeg = false;
    bool holdsWeapons = false;  // a PickUpWeapon with a "PointWeapon" child
};

struct FighterDef {
    std::string name = "Fighter";
    std::string side = "Player";  // nameLayer_body
    std::string tag = "Player";   // root tag
    std::string layer = "Player1";
    int health = 10;
    float power = 100.0f;
    float timeLockControl = 0.5f;
    bool autoAttack = false;
    float ratioAttack = 100.0f;
    engine::Vec2 position;
    std::vector<PartDef> parts;
};

/// A fighter with a body part "Body", a head "HeadPlayer", an attack part "Fist" and a "LEG" part.
inline FighterDef standardFighter(std::string side, engine::Vec2 at) {
    FighterDef f;
    const bool player = side == "Player";
    f.name = player ? "PlayerFighter" : "EnemyFighter";
    f.side = side;
    f.tag = player ? "Player" : "Enemy";
    f.layer = player ? "Player1" : "Enemy1";
    f.position = at;
    f.parts = {{"HeadPlayer", {0, 1.5f}, "HEAD", ""},
               {"Body", {0, 0}, "BODY", ""},
               {"Fist", {1.0f, 0}, "", "Attack", TYPE_ATTACK::PUNCH},
               {"Thigh", {0, -1.5f}, "LEG", ""}};
    return f;
}

class CombatTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::Engine::Options{kFrame, 8}};
    engine::World& world = engine.world();
    engine::PhysicsWorld* physics = nullptr;
    PortRecorder ports;  // what combat asked of the match flow

    CombatTest() {
        CoreState::reset();
        CombatPorts::slot.plug(&ports);
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        EXPECT_TRUE(engine::ProjectFile::load(engine.project(),
                                              std::string(LIMBFALL_TEST_ASSET_DIR) + "/project.json", error))
            << error;
        physics = &engine::PhysicsWorld::install(engine);
        physics->setGravity({0.0f, 0.0f});
        engine::Random::shared().seed(7);
    }
    ~CombatTest() override { CombatPorts::slot.reset(); }

    /// Builds a fighter from `def` as a code template (so the set-up sees the whole tree).
    engine::SceneObject* makeFighter(const FighterDef& def) {
        const std::string path = "test/" + def.name + std::to_string(++serial_);
        engine::SceneLoader::registerTemplate(path, [def](engine::SceneObject& root) {
            engine::World& w = root.world();
            root.setTag(def.tag);
            auto* body = root.addComponent<engine::RigidBody>();
            body->setMass(2.0f);
            auto* setup = root.addComponent<SetupScript>();
            setup->nameLayer_body = def.side;
            setup->fix_nameOfLayer = def.layer;
            setup->colorNormal = {1, 1, 1, 1};
            setup->colorHit = {1, 0, 0, 1};
            setup->coloHitA = {1, 1, 0, 1};
            setup->timedelay = 0.1f;
            setup->autoAttack = def.autoAttack;
            setup->ratioAttack = def.ratioAttack;
            auto* health = root.addComponent<HealthScript>();
            health->health = def.health;
            auto* movement = root.addComponent<MovementScript>();
            movement->rigi2d = body;
            movement->power = def.power;
            movement->timeLockControl = def.timeLockControl;
            for (const PartDef& p : def.parts) {
                engine::SceneObject* part = w.createObject(p.name, &root);
                part->transform().setLocalPosition(engine::Vec3{p.position});
                auto* rb = part->addComponent<engine::RigidBody>();
                rb->setMass(1.0f);
                part->addComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f});
                part->addComponent<engine::SpriteRenderer>();
                if (p.joint) part->addComponent<engine::FixedJoint>()->setConnectedBody(body);
                if (!p.nameTagAttack.empty()) {
                    part->addComponent<TypeAttack>()->typeAttack = p.attack;
                    w.createObject("PointForce", part);
                }
                if (p.holdsWeapons) {
                    engine::SceneObject* point = w.createObject("PointWeapon", part);
                    point->transform().setLocalPosition({0.0f, -0.3f, 0.0f});
                    auto* holder = part->addComponent<PickUpWeapon>();
                    holder->pointWeapon = point;
                    holder->isLeft = true;
                }
                auto* swap = part->addComponent<SwapColorOnHit>();
                swap->nameTag = p.nameTag;
                swap->nameTagAttack = p.nameTagAttack;
                swap->isLeg = p.isLeg;
            }
            w.createObject(def.side == "Player" ? "FollowPoint" : "CenterPoint", &root);
        });
        engine::SceneObject* fighter = engine::SceneLoader::instantiate(
            world, path, nullptr, engine::SpawnPose{engine::Vec3{def.position}, 0.0f});
        engine::SceneLoader::unregisterTemplate(path);
        EXPECT_NE(fighter, nullptr);
        return fighter;
    }

    /// An object with a tag (a hazard, a platform) and a body, at `at`.
    engine::SceneObject* makeThing(const std::string& name, const std::string& tag, engine::Vec2 at) {
        engine::SceneObject* o = world.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::RigidBody>();
        o->addComponent<engine::BoxCollider>();
        return o;
    }

    static SwapColorOnHit* part(engine::SceneObject* fighter, const char* name) {
        engine::SceneObject* p = fighter->findChild(name);
        return p ? p->getComponent<SwapColorOnHit>() : nullptr;
    }
    static HealthScript* health(engine::SceneObject* fighter) {
        return fighter->getComponent<HealthScript>();
    }
    static MovementScript* movement(engine::SceneObject* fighter) {
        return fighter->getComponent<MovementScript>();
    }

    /// Delivers a contact begin to `receiver` from `other` at world point `p`, as physics would,
    /// with `other` coming into the receiver at `speed` (a blow; 0: the receiver ran into it).
    static void touch(SwapColorOnHit* receiver, engine::SceneObject* other, engine::Vec2 p,
                      float speed = 6.0f) {
        engine::Contact c;
        c.otherObject = other;
        c.pointCount = 1;
        c.points[0] = p;
        c.otherVelocity = (receiver->object().transform().position().xy() - p).normalized() * speed;
        c.velocity = (other->transform().position().xy() - p).normalized() * speed;  // both come in
        receiver->onContactBegin(c);
    }

    void frames(int n) { engine.runFrames(n); }
    /// Runs frames until `seconds` of (virtual) real time have passed.
    void runFor(double seconds) { engine.runFor(seconds); }

private:
    int serial_ = 0;
};

}  // namespace combat_test
