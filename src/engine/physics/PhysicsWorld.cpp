// The physics module: the world settings of the running scene and its collision filtering, over
// the simulation (internal/Simulation.h). Each physics component's simulated side is in its own file.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

namespace engine {

using physics::finite;
using physics::Simulation;

namespace {

// Works on a copy. One bad coordinate replaces the whole gravity vector, and iteration counts are
// raised to 1: 8 and 0 become 8 and 1. The constructor runs this before the simulation is built,
// so defaults_ can be reapplied later without another check.
PhysicsWorld::Settings checked(PhysicsWorld::Settings s) {
    if (!finite(s.gravity)) s.gravity = {0.0f, -9.81f};
    s.velocityIterations = std::max(1, s.velocityIterations);
    s.positionIterations = std::max(1, s.positionIterations);
    return s;
}

}  // namespace

// ---- PhysicsWorld ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Settings defaults)
    : defaults_(checked(defaults)), simulation_(std::make_unique<Simulation>(defaults_)) {}

// Defined here because the header only declares Simulation, and unique_ptr needs the complete type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::find() {
    // Asks whether an engine exists before touching the current one, so callers outside a running
    // engine get nullptr too.
    return Engine::exists() ? Engine::current().findModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::install(Engine& engine) { return install(engine, Settings{}); }

PhysicsWorld& PhysicsWorld::install(Engine& engine, Settings defaults) {
    // The first installation wins: with a module already present, the defaults passed in are
    // ignored.
    if (auto* existing = engine.findModule<PhysicsWorld>()) return *existing;
    // The static cast relies on addModule returning the very module it was handed.
    return static_cast<PhysicsWorld&>(engine.addModule(std::make_unique<PhysicsWorld>(defaults)));
}

Vec2 PhysicsWorld::gravity() const { return simulation_->settings.gravity; }

void PhysicsWorld::setGravity(Vec2 gravity) {
    // A refused value leaves the current gravity in force.
    if (!finite(gravity)) {
        log::warning("Gravity ({}, {}) refused: not a number", gravity.x, gravity.y);
        return;
    }
    // Changes one value in a copy of the current settings and applies the whole, so the iteration
    // counts survive and the simulation hears of the change.
    Settings s = simulation_->settings;
    s.gravity = gravity;
    simulation_->applySettings(s);
}

int PhysicsWorld::velocityIterations() const { return simulation_->settings.velocityIterations; }
int PhysicsWorld::positionIterations() const { return simulation_->settings.positionIterations; }

void PhysicsWorld::setIterations(int velocity, int position) {
    Settings s = simulation_->settings;
    // Counts below 1 are raised rather than refused: 0 and 5 become 1 and 5.
    s.velocityIterations = std::max(1, velocity);
    s.positionIterations = std::max(1, position);
    simulation_->applySettings(s);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    simulation_->ignoreLayers(layerA, layerB, ignore);
}

bool PhysicsWorld::ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore) {
    // Without an engine there are no layer names to look up, so both indices become -1 and the
    // call ends in the warning below.
    const Project* project = Engine::exists() ? &Engine::current().project() : nullptr;
    int a = project ? project->layerIndex(layerA) : -1;
    int b = project ? project->layerIndex(layerB) : -1;
    if (a < 0 || b < 0) {
        // Names one layer only: layerA if it is unknown, even when layerB is unknown as well.
        log::warning("Collisions between layers \"{}\" and \"{}\" not changed: {} is not a declared layer",
                     layerA, layerB, a < 0 ? layerA : layerB);
        return false;
    }
    simulation_->ignoreLayers(a, b, ignore);
    return true;
}

bool PhysicsWorld::layerCollisionIgnored(int layerA, int layerB) const {
    return simulation_->layersIgnored(layerA, layerB);
}

// Can be const although the project lookup may change the simulation, because constness does not
// pass through the unique_ptr.
bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    simulation_->project();  // the step's own check, with the project's matrix looked up if not yet
    return simulation_->layersCollide(layerA, layerB);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    simulation_->ignorePair(a, b, ignore);
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
    return simulation_->pairIgnored(a, b);
}

int PhysicsWorld::bodyCount() const { return simulation_->bodyCount(); }
int PhysicsWorld::touchingPairCount() const { return simulation_->touchingPairCount(); }

void PhysicsWorld::onPhysicsStep(float seconds) { simulation_->step(seconds); }

// Done while the old scene goes, so that a PhysicsSettings component in the next one applies its
// values on top of the defaults instead of being overwritten by them. Ignored collider pairs are
// not reset here; they are forgotten with their colliders.
void PhysicsWorld::onSceneUnloading() {
    simulation_->applySettings(defaults_);
    simulation_->clearLayerExemptions();
}

namespace {
// Plain fields without setters: a value is stored unchecked and reaches the world only when
// onEnable runs.
const ComponentType<PhysicsSettings> settingsRegistration("PhysicsSettings", [](auto& t) {
    t.field("gravity", &PhysicsSettings::gravity)
        .field("velocityIterations", &PhysicsSettings::velocityIterations)
        .field("positionIterations", &PhysicsSettings::positionIterations);
});
}  // namespace

void PhysicsSettings::onEnable() {
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world) {
        physics::warnNoPhysicsModule(*this);
        return;
    }
    // The world's setters do the checking: a non-finite gravity is logged and leaves the current
    // one, and iteration counts below 1 become 1.
    world->setGravity(gravity);
    world->setIterations(velocityIterations, positionIterations);
}

}  // namespace engine
