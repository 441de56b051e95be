/*
 * Keeps a Box2D world in line with the scene's rigid bodies, colliders and joints and reports
 * contacts back to their components. Each component points to a state object owned here, and the
 * Box2D bodies, fixtures and joints carry a pointer to that state as user data, which is how
 * callbacks find their way back. A step takes in changes made to transforms, solves, writes the
 * new poses out, collects overloaded joints and then calls the hooks. While Box2D is working, the
 * contact callbacks just record pairs; the hooks run afterwards from that list, when the world may
 * be changed again. Colliders without a rigid body above them get a static body of their own.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Makes a state for `owner` (stored in its `back` member) in the list that owns the states.
template <class T, class Owner>
T* addOwned(std::vector<std::unique_ptr<T>>& list, Owner* T::*back, Owner* owner) {
    // The list holds pointers rather than values, so a state keeps its address when the list grows
    // or is sorted. Components and Box2D user data rely on that, because they store the raw
    // pointer.
    list.push_back(std::make_unique<T>());
    list.back().get()->*back = owner;
    return list.back().get();
}

// Removes (and so deletes) the state `item` from the list that owns it.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    // An item that is not in the list is ignored. After a successful erase the caller's raw
    // pointer dangles, so other links to the state have to be cut first.
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it != list.end()) list.erase(it);
}

// A root object has depth 0, its child 1, its grandchild 2. Bodies are sorted by this value so
// that parents are written back before their children.
int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        ++depth;
    return depth;
}

// Wakes the moving bodies whose shapes' boxes overlap a query box.
struct Waker final : b2QueryCallback {
    // Returning true keeps the query going; false would stop it at the first fixture found.
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        return true;
    }
};

// The tolerances are absolute and absorb the rounding that comes from recomputing a relative pose.
// A value that is not a number compares as different, which leads to a rebuild rather than a
// skipped change.
bool nearlyEqual(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f; }
bool nearlyEqual(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f && std::fabs(a.z - b.z) <= 1e-6f;
}

}  // namespace

// Gives null when there is no physics world, so callers have to test the result.
Simulation* Simulation::find() {
    PhysicsWorld* w = PhysicsWorld::find();
    return w ? &w->simulation() : nullptr;
}

void warnNoPhysicsModule(const Component& c) {
    // The flag is shared by all callers: the first component to get here is named in the log and
    // later ones stay silent.
    static bool warned = false;
    if (warned) return;
    warned = true;
    log::warning("\"{}\" has a physics component but the engine has no physics module", c.object().name());
}

// ---- Construction ---------------------------------------------------------------------------------

Simulation::Simulation(const PhysicsWorld::Settings& s)
    : settings(s), world_(b2Vec2(s.gravity.x, s.gravity.y)) {
    // The simulation is its own listener and filter. With a filter set, Box2D asks ShouldCollide
    // instead of comparing the fixtures' category and mask bits.
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetAllowSleeping(true);
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body at the origin without shapes. Joints with no connected body are attached to
    // it, and because it is never moved its local points equal world points.
    ground_ = world_.CreateBody(&def);
    pairs_.reserve(256);
    broken_.reserve(16);
    scratch_.pieces.reserve(16);
}

Simulation::~Simulation() {
    // Components that outlive the module (they should not) must not reach into freed memory.
    for (auto& b : bodies_)
        if (b->rigid) {
            b->rigid->state_ = nullptr;
            b->rigid->simulation_ = nullptr;
        }
    for (auto& c : colliders_) {
        c->collider->state_ = nullptr;
        c->collider->simulation_ = nullptr;
    }
    for (auto& j : joints_) {
        j->joint->state_ = nullptr;
        j->joint->simulation_ = nullptr;
    }
    // Detached before the members go, so that no contact callback can reach a half-destroyed
    // object.
    world_.SetContactListener(nullptr);
}

void Simulation::applySettings(const PhysicsWorld::Settings& s) {
    settings = s;
    world_.SetGravity(toB2(s.gravity));
    // A sleeping body is not integrated and would not notice the new gravity. Kinematic bodies do
    // not respond to gravity and are left alone.
    for (auto& b : bodies_)
        if (b->body->GetType() == b2_dynamicBody) b->body->SetAwake(true);
}

const Project* Simulation::project() {
    // Looked up until an engine exists, then cached. While it is null, layersCollide lets all
    // valid layers collide unless ignoreLayers has switched the pair off.
    if (!project_ && Engine::exists()) project_ = &Engine::current().project();
    return project_;
}

// ---- Bodies ---------------------------------------------------------------------------------------

BodyState* Simulation::makeBodyState(RigidBody* rigid, SceneObject& object, RigidBodyType type,
                                     bool enabled) {
    // A null `rigid` marks the static body made for a lone collider; `object` is then the
    // collider's own object.
    auto state = std::make_unique<BodyState>();
    state->rigid = rigid;
    state->object = &object;
    const Transform& t = object.transform();
    b2BodyDef def;
    def.type = toB2(type);
    Vec2 p = t.position().xy();
    float angle = t.rotation() * kDegToRad;
    // Box2D asserts on a position or angle that is not finite, so each falls back to zero on its
    // own.
    def.position = finite(p) ? toB2(p) : b2Vec2(0.0f, 0.0f);
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    def.enabled = enabled;
    state->body = world_.CreateBody(&def);
    state->body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(state.get());
    // Records which version of the transform the body was built from, so syncBody does nothing
    // until the object moves again.
    state->stamp = t.moveStamp();
    state->depth = depthOf(object);
    // The new state goes to the end of the list whatever its depth, so the list has to be sorted
    // again before the next write-back.
    orderDirty_ = true;
    bodies_.push_back(std::move(state));
    return bodies_.back().get();
}

void Simulation::eraseBodyState(BodyState* state) {
    // Box2D destroys the body's remaining fixtures and joints along with it. Callers must
    // therefore have emptied the colliders' fixture lists and dropped the joints first, or those
    // states would keep dangling pointers.
    world_.DestroyBody(state->body);
    eraseOwned(bodies_, state);
}

BodyState* Simulation::ensureBody(RigidBody& rigid) {
    if (rigid.state_) return rigid.state_;
    rigid.simulation_ = this;
    BodyState* state = makeBodyState(&rigid, rigid.object(), rigid.type_, rigid.isActiveAndEnabled());
    // The link has to be set before the colliders below are taken over: attach calls ensureBody
    // for this same rigid body and must get this state back instead of making a second one.
    rigid.state_ = state;
    applyBodySettings(*state);
    // Colliders below that belonged to a body further up (or were static) now belong to this one.
    std::vector<Collider*> below;
    rigid.object().getComponentsInChildren<Collider>(below);
    for (Collider* c : below) {
        ColliderState* cs = c->state_;
        if (!cs || !cs->body || cs->body == state) continue;  // no body yet: being attached right now
        // A collider with another rigid body nearer to it in the hierarchy keeps that one.
        if (c->object().getComponentInParent<RigidBody>() != &rigid) continue;
        // Detaching first lets the old body recompute its mass, or deletes the static body the
        // collider had for itself.
        detach(*cs);
        attach(*cs);
    }
    // Needed even though attach applies the mass too, because a body with no colliders below it
    // would otherwise never get its configured mass.
    applyMass(*state);
    // While buildJoint is making the bodies it needs, waiting joints are not retried, so one
    // joint's build does not start another's halfway through.
    if (!buildingJoint_) retryJoints();
    return state;
}

// A change of type or of fixed rotation makes Box2D recompute the mass from the fixtures. That
// overwrites a mass set by hand, so applyMass has to run after this.
void Simulation::applyBodySettings(BodyState& state) {
    RigidBody& r = *state.rigid;
    b2Body* b = state.body;
    if (b->GetType() != toB2(r.type_)) b->SetType(toB2(r.type_));
    b->SetGravityScale(r.gravityScale_);
    b->SetLinearDamping(r.linearDamping_);
    b->SetAngularDamping(r.angularDamping_);
    b->SetBullet(r.continuous_);
    b->SetFixedRotation(r.fixedRotation_);
}

// Sums the fixtures' mass data, then sets the body's mass, centre and inertia. Say two fixtures of
// mass 1 and 3 sit at x = 0 and x = 4, with a total inertia of 50 about the body's origin. The
// mass is 4 and the centre x = 3, so the inertia about the centre is 50 - 4 * 9 = 14. If mass_ is
// 2 and automatic mass is off, that scales to 7, and Box2D is given 7 + 2 * 9 = 25.
void Simulation::applyMass(BodyState& state) {
    if (!state.rigid || state.body->GetType() != b2_dynamicBody) return;
    RigidBody& r = *state.rigid;
    b2Body* b = state.body;
    float autoMass = 0.0f, originInertia = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        autoMass += md.mass;
        weighted += md.mass * md.center;
        originInertia += md.I;
    }
    b2Vec2 center = autoMass > 0.0f ? (1.0f / autoMass) * weighted : b2Vec2(0.0f, 0.0f);
    // Triggers have density 0, so a body that has just triggers, or no fixtures at all, adds up to
    // no mass; automatic mass then uses 1.
    float mass = r.useAutoMass_ ? (autoMass > 0.0f ? autoMass : 1.0f) : r.mass_;
    float centreInertia = 0.0f;
    // A negative inertia_ means derive it from the shapes. Zero or more is taken as it stands,
    // about the centre of mass.
    if (r.inertia_ >= 0.0f)
        centreInertia = r.inertia_;
    else if (autoMass > 0.0f)
        centreInertia = (originInertia - autoMass * b2Dot(center, center)) * (mass / autoMass);
    b2MassData data;
    data.mass = mass;
    data.center = center;
    // SetMassData expects the inertia about the body's origin and subtracts mass times the squared
    // centre distance itself, asserting that something positive is left. With no inertia about the
    // centre it is given plain 0, which leaves the body unable to turn under torque.
    data.I = centreInertia > 0.0f ? centreInertia + mass * b2Dot(center, center) : 0.0f;
    b->SetMassData(&data);
    // Weld springs are scaled to the inertia of their bodies.
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
        if (auto* js = reinterpret_cast<JointState*>(e->joint->GetUserData().pointer)) refreshJoint(*js);
}

void Simulation::syncBody(BodyState& state) {
    const Transform& t = state.object->transform();
    if (t.moveStamp() == state.stamp) return;
    // Stored before the check below, so a bad position is reported once for each move and not at
    // every step.
    state.stamp = t.moveStamp();
    Vec2 p = t.position().xy();
    float angle = t.rotation() * kDegToRad;
    if (!finite(p) || !std::isfinite(angle)) {
        log::warning("\"{}\" has a position or rotation that is not a number; its body stays where it was",
                     state.object->name());
        return;
    }
    // This is a jump, not a sweep: the body passes through whatever lies between, and its velocity
    // is unchanged.
    state.body->SetTransform(toB2(p), angle);
    if (state.body->GetType() != b2_staticBody)
        state.body->SetAwake(true);
    else
        wakeOverlapping(state.body);
    // The depth changes when the object or one of its ancestors gets another parent.
    int depth = depthOf(*state.object);
    if (depth != state.depth) {
        state.depth = depth;
        orderDirty_ = true;
    }
}

// Uses the body's current transform and fixtures, so it must be called after the body has moved or
// its shapes have been built. Box2D tests its own slightly enlarged boxes, so near neighbours may
// be woken as well.
void Simulation::wakeOverlapping(b2Body* body) {
    if (!body->IsEnabled()) return;
    Waker waker;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            world_.QueryAABB(&waker, box);
        }
}

void Simulation::enableBody(RigidBody& rigid) {
    BodyState* state = ensureBody(rigid);
    b2Body* b = state->body;
    if (!b->IsEnabled()) {
        // An old stamp makes syncBody copy the pose even if it believes the body is up to date.
        // This happens before SetEnabled, so the body enters collision detection at its new place.
        state->stamp = rigid.object().transform().moveStamp() - 1;  // come back where the object is
        syncBody(*state);
        b->SetEnabled(true);
    }
    // Outside the test above because ensureBody may just have created the body already enabled.
    // The stored velocity is used once and then cleared; it is in degrees for the angular part,
    // while Box2D works in radians.
    b->SetLinearVelocity(toB2(rigid.restVelocity_));
    b->SetAngularVelocity(rigid.restAngularVelocity_ * kDegToRad);
    rigid.restVelocity_ = {};
    rigid.restAngularVelocity_ = 0.0f;
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void Simulation::disableBody(RigidBody& rigid) {
    BodyState* state = rigid.state_;
    if (!state) return;
    state->body->SetEnabled(false);  // its contacts end (recorded as ending pairs)
    // Pending moves are cancelled, so the body does not set off for an old target when it is
    // enabled again.
    state->moveRequested = state->turnRequested = false;
    rigid.restVelocity_ = {};
    rigid.restAngularVelocity_ = 0.0f;
}

void Simulation::destroyBody(RigidBody& rigid, bool reattach) {
    BodyState* state = rigid.state_;
    if (!state) return;
    // A joint whose own body goes waits for a new one; a joint whose partner goes stays unbuilt
    // (it is not silently re-attached to the world).
    for (auto& js : joints_)
        if (js->constraint && (js->own == state || js->other == state)) {
            // Has to be worked out before dropJoint, which clears js->own.
            js->waiting = js->own == state;
            dropJoint(*js);
        }
    // A copy, because the colliders are still needed after the state that lists them has been
    // deleted.
    std::vector<ColliderState*> orphans = state->colliders;
    for (ColliderState* cs : orphans) {
        destroyFixtures(*cs);
        // Set by hand instead of calling detach, which would recompute the mass of a body about to
        // go. A null body is also what attach expects, and what keeps ensureBody from taking the
        // collider over as well.
        cs->body = nullptr;
    }
    state->colliders.clear();
    // Cleared before any attach below. Each collider searches for its body anew, and if that
    // search still found this rigid body, ensureBody would make it a fresh one.
    rigid.state_ = nullptr;
    eraseBodyState(state);
    // The colliders still in play move to the next body up, or stand on their own.
    if (reattach)
        for (ColliderState* cs : orphans)
            attach(*cs);
}

// ---- Colliders ------------------------------------------------------------------------------------

void Simulation::addCollider(Collider& collider) {
    // Adding a collider twice has no effect, so it has at most one state.
    if (collider.state_) return;
    collider.simulation_ = this;
    collider.state_ = addOwned(colliders_, &ColliderState::collider, &collider);
    attach(*collider.state_);
}

void Simulation::removeCollider(Collider& collider) {
    ColliderState* cs = collider.state_;
    if (!cs) return;
    // The fixtures carry a pointer to this state and EndContact reads it while they are destroyed,
    // so the state can be deleted only afterwards.
    detach(*cs);
    collider.state_ = nullptr;
    eraseOwned(colliders_, cs);
}

// Shapes are fixed in the body's space when they are built, so a change means making all the
// fixtures again. A touching pair ends with the old ones; if the new ones touch at the next step,
// the hooks get an end followed by a begin.
void Simulation::rebuildCollider(Collider& collider) {
    ColliderState* cs = collider.state_;
    if (!cs || !cs->body) return;
    destroyFixtures(*cs);
    buildFixtures(*cs);
    applyMass(*cs->body);
    if (cs->body->body->GetType() == b2_staticBody) wakeOverlapping(cs->body->body);
}

// Expects a collider with no body. It joins the nearest rigid body at or above its object, or gets
// a static body placed at its own object.
void Simulation::attach(ColliderState& cs) {
    Collider& c = *cs.collider;
    if (RigidBody* rigid = c.object().getComponentInParent<RigidBody>()) {
        // If this creates the body, ensureBody takes over the other colliders below it but skips
        // this one, whose body is still null. It is added to the list once, further down.
        cs.body = ensureBody(*rigid);
        cs.ownsBody = false;
    } else {
        cs.body = makeBodyState(nullptr, c.object(), RigidBodyType::Static, true);
        cs.ownsBody = true;
    }
    cs.body->colliders.push_back(&cs);
    // The shapes are computed relative to the object's transform, so the Box2D body has to stand
    // at that same pose before they are added.
    syncBody(*cs.body);
    buildFixtures(cs);
    if (!cs.ownsBody) applyMass(*cs.body);
    if (cs.body->body->GetType() == b2_staticBody) wakeOverlapping(cs.body->body);
}

void Simulation::detach(ColliderState& cs) {
    BodyState* body = cs.body;
    if (!body) return;
    destroyFixtures(cs);
    auto& list = body->colliders;
    list.erase(std::remove(list.begin(), list.end(), &cs), list.end());
    // Cleared before the body state may be deleted. ownsBody keeps its value from the last attach
    // and decides between deleting the body and recomputing its mass.
    cs.body = nullptr;
    if (cs.ownsBody)
        eraseBodyState(body);
    else
        applyMass(*body);
}

void Simulation::buildFixtures(ColliderState& cs) {
    Collider& c = *cs.collider;
    BodyState& bs = *cs.body;
    const Transform& ct = c.object().transform();
    const Transform& bt = bs.object->transform();
    const Vec2 bodyPosition = bt.position().xy();
    const float bodyRotation = bt.rotation();
    // This and the next four values are what checkColliders compares against to decide whether the
    // fixtures are still right.
    cs.stamp = ct.moveStamp();
    cs.layer = c.object().layer();
    cs.scale = ct.lossyScale();
    cs.relativePosition = rotate(ct.position().xy() - bodyPosition, -bodyRotation);
    cs.relativeRotation = ct.rotation() - bodyRotation;
    // Turns a point in the collider's space into the body's space by way of the world. With the
    // body at (2, 0) turned by 90 degrees, the world point (2, 3) has the offset (0, 3), which
    // turned back becomes (3, 0). Box2D bodies have no scale, so the object's scale ends up in the
    // points themselves.
    auto toBody = [&](Vec2 local) { return rotate(ct.transformPoint(local) - bodyPosition, -bodyRotation); };

    // The buffer is shared by all colliders and appendShapes adds to it, so leftovers from the
    // last one have to go.
    scratch_.clear();
    c.appendShapes(scratch_);
    b2FixtureDef def;
    def.density = c.isTrigger_ ? 0.0f : c.density_;  // triggers add no mass
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&cs);
    // A circle cannot become an ellipse, so the larger axis counts and its sign is dropped: a
    // radius of 0.5 under scale (2, -3) becomes 1.5.
    const float circleScale = std::max(std::fabs(cs.scale.x), std::fabs(cs.scale.y));
    for (const ShapePiece& piece : scratch_.pieces) {
        if (piece.kind == ShapePiece::Kind::Circle) {
            b2CircleShape shape;
            Vec2 centre = toBody(piece.center);
            shape.m_radius = piece.radius * circleScale;
            // A piece that cannot be used is left out and the rest are still built, so a collider
            // may end up with fewer fixtures than pieces, or none.
            if (!finite(centre) || !std::isfinite(shape.m_radius) || shape.m_radius < kMinRadius) continue;
            shape.m_p = toB2(centre);
            def.shape = &shape;
            // CreateFixture copies the shape, so the local variable may go out of scope.
            cs.fixtures.push_back(bs.body->CreateFixture(&def));
        } else {
            // The arrays have a fixed size, so piece.count has to stay within kMaxPiecePoints.
            Vec2 points[kMaxPiecePoints];
            Vec2 hull[kMaxPiecePoints];
            for (int i = 0; i < piece.count; ++i)
                points[i] = toBody(piece.points[static_cast<std::size_t>(i)]);
            int n = safeConvexHull(points, piece.count, hull);
            if (n == 0) continue;  // too small, flat or not a number: the library would abort on it
            b2Vec2 vertices[kMaxPiecePoints];
            for (int i = 0; i < n; ++i)
                vertices[i] = toB2(hull[i]);
            b2PolygonShape shape;
            shape.Set(vertices, n);
            def.shape = &shape;
            cs.fixtures.push_back(bs.body->CreateFixture(&def));
        }
    }
}

void Simulation::destroyFixtures(ColliderState& cs) {
    if (!cs.body) return;
    for (b2Fixture* f : cs.fixtures)
        cs.body->body->DestroyFixture(f);  // a touching pair ends (recorded by EndContact)
    // Cleared after the loop, not during it: EndContact runs inside DestroyFixture and reads the
    // list's size to tell whether the collider has several pieces.
    cs.fixtures.clear();
}

void Simulation::refilter(ColliderState& cs) {
    // Refilter makes Box2D ask ShouldCollide again for existing contacts, while findPairs_ covers
    // pairs that had no contact because they were filtered out. Waking is needed because contacts
    // between bodies that are both at rest are not updated.
    for (b2Fixture* f : cs.fixtures)
        f->Refilter();
    findPairs_ = true;
    if (!cs.body) return;
    if (cs.body->body->GetType() != b2_staticBody)
        cs.body->body->SetAwake(true);
    else
        wakeOverlapping(cs.body->body);
}

// ---- Joints ---------------------------------------------------------------------------------------

void Simulation::addJoint(PhysicsJoint& joint) {
    if (joint.state_) return;
    joint.simulation_ = this;
    joint.state_ = addOwned(joints_, &JointState::joint, &joint);
    // The state is kept even if no constraint could be built; a later body or rebuildJoint can
    // still complete it.
    buildJoint(*joint.state_);
}

void Simulation::removeJoint(PhysicsJoint& joint) {
    JointState* js = joint.state_;
    if (!js) return;
    dropJoint(*js);
    joint.state_ = nullptr;
    eraseOwned(joints_, js);
}

void Simulation::rebuildJoint(PhysicsJoint& joint) {
    JointState* js = joint.state_;
    if (!js) return;
    dropJoint(*js);
    buildJoint(*js);
}

// Returns true if a constraint exists afterwards. `waiting` is set just when the joint's own body
// is missing, so retryJoints does not repeat the other failures and their warnings; those stay
// unbuilt until rebuildJoint is called.
bool Simulation::buildJoint(JointState& js) {
    if (js.constraint) return true;
    PhysicsJoint& j = *js.joint;
    RigidBody* own = j.attachedBody();
    js.waiting = own == nullptr;
    if (!own) return false;  // waits for a rigid body on its object
    RigidBody* other = j.connectedBody();
    if (other == own) {
        log::warning("The joint on \"{}\" is connected to its own body; it does nothing", j.object().name());
        return false;
    }
    buildingJoint_ = true;
    BodyState* a = ensureBody(*own);
    BodyState* b = other ? ensureBody(*other) : nullptr;
    buildingJoint_ = false;
    // The anchors come from the transforms but are converted with the Box2D bodies. If the two
    // poses differed, the joint would be built with an offset.
    syncBody(*a);
    if (b) syncBody(*b);
    b2Body* ownBody = a->body;
    b2Body* otherBody = b ? b->body : ground_;

    Vec2 worldAnchor = j.object().transform().transformPoint(j.anchor_);
    Vec2 worldConnected;
    // The connected anchor is put at the same world point, so the joint starts without strain. It
    // is stored in the partner's space, or in world space when there is no partner.
    if (j.autoConfigureConnectedAnchor_) {
        worldConnected = worldAnchor;
        j.connectedAnchor_ =
            other ? other->object().transform().inverseTransformPoint(worldAnchor) : worldAnchor;
    } else {
        worldConnected =
            other ? other->object().transform().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
    }
    if (!finite(worldAnchor) || !finite(worldConnected)) {
        log::warning("The joint on \"{}\" has an anchor that is not a number; it does nothing",
                     j.object().name());
        return false;
    }
    const b2Vec2 localOther = otherBody->GetLocalPoint(toB2(worldConnected));
    const b2Vec2 localOwn = ownBody->GetLocalPoint(toB2(worldAnchor));
    // Box2D's body A is the joint's own body, B the connected one (the world without one), so the
    // hinge angle is the connected body's rotation less the own body's, less their difference at
    // build time: it grows as the own body turns clockwise against its partner.
    const float referenceAngle = otherBody->GetAngle() - ownBody->GetAngle();

    if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
        b2RevoluteJointDef def;
        def.bodyA = ownBody;
        def.bodyB = otherBody;
        def.localAnchorA = localOwn;
        def.localAnchorB = localOther;
        def.referenceAngle = referenceAngle;
        def.collideConnected = j.enableCollision_;
        def.enableLimit = hinge->useLimits();
        def.lowerAngle = hinge->limits().min * kDegToRad;
        def.upperAngle = hinge->limits().max * kDegToRad;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&js);
        js.constraint = world_.CreateJoint(&def);
    } else {
        // Whatever is not a hinge becomes a weld. Box2D treats a stiffness of 0 as rigid, so a
        // frequency of 0, or a joint that is not a FixedJoint, gives a stiff connection.
        auto* weld = dynamic_cast<FixedJoint*>(&j);
        b2WeldJointDef def;
        def.bodyA = ownBody;
        def.bodyB = otherBody;
        def.localAnchorA = localOwn;
        def.localAnchorB = localOther;
        def.referenceAngle = referenceAngle;
        def.collideConnected = j.enableCollision_;
        if (weld && weld->frequency() > 0.0f)
            b2AngularStiffness(def.stiffness, def.damping, weld->frequency(), weld->dampingRatio(), otherBody,
                               ownBody);
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&js);
        js.constraint = world_.CreateJoint(&def);
    }
    // destroyBody finds the affected joints through these two; `other` is null when the joint is
    // fixed to the world.
    js.own = a;
    js.other = b;
    ownBody->SetAwake(ownBody->GetType() != b2_staticBody);
    return true;
}

void Simulation::dropJoint(JointState& js) {
    if (!js.constraint) return;
    // Read before the joint is destroyed, since its memory goes with it. Both sides are woken
    // afterwards because something the joint held up may now fall.
    b2Body* a = js.constraint->GetBodyA();
    b2Body* b = js.constraint->GetBodyB();
    world_.DestroyJoint(js.constraint);
    js.constraint = nullptr;
    js.own = js.other = nullptr;
    if (a->GetType() != b2_staticBody) a->SetAwake(true);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

// Changes the live constraint in place, so its anchors and reference angle are kept. applyMass
// calls this too, because a spring's stiffness is computed from its frequency and the inertia of
// both bodies.
void Simulation::refreshJoint(JointState& js) {
    if (!js.constraint) return;
    if (auto* weld = dynamic_cast<FixedJoint*>(js.joint)) {
        auto* c = static_cast<b2WeldJoint*>(js.constraint);
        float stiffness = 0.0f, damping = 0.0f;
        if (weld->frequency() > 0.0f)
            b2AngularStiffness(stiffness, damping, weld->frequency(), weld->dampingRatio(), c->GetBodyA(),
                               c->GetBodyB());
        c->SetStiffness(stiffness);
        c->SetDamping(damping);
    } else if (auto* hinge = dynamic_cast<HingeJoint*>(js.joint)) {
        auto* c = static_cast<b2RevoluteJoint*>(js.constraint);
        c->EnableLimit(hinge->useLimits());
        c->SetLimits(hinge->limits().min * kDegToRad, hinge->limits().max * kDegToRad);
    }
    js.constraint->GetBodyA()->SetAwake(js.constraint->GetBodyA()->GetType() != b2_staticBody);
}

void Simulation::retryJoints() {
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (!joints_[i]->constraint && joints_[i]->waiting) buildJoint(*joints_[i]);
}

// ---- Filtering ------------------------------------------------------------------------------------

bool Simulation::layersCollide(int a, int b) const {
    // A layer outside the range collides with nothing. layersIgnored answers false for one, so the
    // range has to be checked here first.
    if (a < 0 || b < 0 || a >= Project::kLayerCount || b >= Project::kLayerCount) return false;
    if (layersIgnored(a, b)) return false;
    return project_ ? project_->layersCollide(a, b) : true;
}

bool Simulation::layersIgnored(int a, int b) const {
    if (a < 0 || b < 0 || a >= Project::kLayerCount || b >= Project::kLayerCount) return false;
    // Bit b of entry a says that layers a and b ignore each other.
    return (ignoredLayers_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Simulation::ignoreLayers(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Project::kLayerCount || b >= Project::kLayerCount) return;
    if (layersIgnored(a, b) == ignore) return;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both halves of the table are kept equal, so a lookup works in either order. Ignoring
        // layers 2 and 5 sets bit 5 in entry 2 and bit 2 in entry 5.
        ignoredLayers_[ua] |= 1u << b;
        ignoredLayers_[ub] |= 1u << a;
    } else {
        ignoredLayers_[ua] &= ~(1u << b);
        ignoredLayers_[ub] &= ~(1u << a);
    }
    // Existing contacts are filtered again at the next step; pairs switched back on are found again.
    for (auto& cs : colliders_)
        if (cs->layer == a || cs->layer == b) refilter(*cs);
}

void Simulation::clearLayerExemptions() {
    // Starting b at a visits each pair once, including a layer with itself. Going through
    // ignoreLayers also refilters the colliders concerned; the project's own layer settings are
    // untouched.
    for (int a = 0; a < Project::kLayerCount; ++a)
        for (int b = a; b < Project::kLayerCount; ++b)
            if (layersIgnored(a, b)) ignoreLayers(a, b, false);
}

void Simulation::ignorePair(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // The smaller id comes first, so (7, 3) and (3, 7) are the same entry. std::minmax returns
    // references, hence the explicit pair of ints rather than auto.
    std::pair<int, int> key = std::minmax(a.instanceId(), b.instanceId());
    auto it = std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    // Stops when the pair is already as requested, which keeps the list free of duplicates and the
    // two counts in step with it.
    if ((it != ignoredPairs_.end()) == ignore) return;
    if (ignore) {
        ignoredPairs_.push_back(key);
        ++a.ignoredPairs_;
        ++b.ignoredPairs_;
    } else {
        ignoredPairs_.erase(it);
        --a.ignoredPairs_;
        --b.ignoredPairs_;
    }
    // Pairs are stored by id, so a collider that has no state yet can be named too; ShouldCollide
    // finds the entry once it has fixtures.
    if (a.state_) refilter(*a.state_);
    if (b.state_) refilter(*b.state_);
}

bool Simulation::pairIgnored(const Collider& a, const Collider& b) const {
    // Both colliders of a stored pair have a count above zero, so this test spares most filter
    // calls the search through the list.
    if (a.ignoredPairs_ <= 0 || b.ignoredPairs_ <= 0) return false;
    std::pair<int, int> key = std::minmax(a.instanceId(), b.instanceId());
    return std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key) != ignoredPairs_.end();
}

void Simulation::forgetPairs(Collider& collider) {
    if (collider.ignoredPairs_ <= 0) return;
    const int id = collider.instanceId();
    // The partners' counts are looked up through the live colliders; a partner already gone needs none.
    for (auto& cs : colliders_) {
        Collider& other = *cs->collider;
        if (&other == &collider || other.ignoredPairs_ <= 0) continue;
        std::pair<int, int> key = std::minmax(id, other.instanceId());
        // The partners' counts are lowered while the list still holds the pairs, since this search
        // is what tells a partner from any other collider. The entries are erased afterwards.
        if (std::find(ignoredPairs_.begin(), ignoredPairs_.end(), key) != ignoredPairs_.end())
            --other.ignoredPairs_;
    }
    ignoredPairs_.erase(
        std::remove_if(ignoredPairs_.begin(), ignoredPairs_.end(),
                       [id](const std::pair<int, int>& p) { return p.first == id || p.second == id; }),
        ignoredPairs_.end());
    collider.ignoredPairs_ = 0;
}

// Box2D calls this for new candidate pairs and again for contacts flagged by Refilter. It applies
// to triggers as well, so ignored layers produce no trigger hooks either.
bool Simulation::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    auto* a = reinterpret_cast<ColliderState*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<ColliderState*>(fb->GetUserData().pointer);
    if (!a || !b) return true;
    if (!layersCollide(a->layer, b->layer)) return false;
    return !pairIgnored(*a->collider, *b->collider);
}

// ---- Contact recording ----------------------------------------------------------------------------

void Simulation::BeginContact(b2Contact* contact) {
    auto* a = reinterpret_cast<ColliderState*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<ColliderState*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    // Two pieces of one collider pair with pieces of another collider at most once.
    for (const Pair& p : pairs_)
        if (p.state != Pair::State::Gone && p.state != Pair::State::Ending &&
            ((p.a == a->collider && p.b == b->collider) || (p.a == b->collider && p.b == a->collider)))
            return;
    // An Ending pair does not block a new one, so two colliders that part and meet again before
    // the next dispatch get both an end and a begin.
    Pair pair;
    pair.contact = contact;
    pair.a = a->collider;
    pair.b = b->collider;
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (!pair.trigger && contact->GetManifold()->pointCount > 0) {
        // Called before this step's solve: the bodies still move as they met.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The first point stands for the whole contact. These velocities are not updated later, so
        // the stay hooks also receive the values from the first touch.
        const b2Vec2 point = manifold.points[0];
        pair.velocityA = fromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point));
        pair.velocityB = fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    pairs_.push_back(pair);
}

void Simulation::EndContact(b2Contact* contact) {
    auto* ca = reinterpret_cast<ColliderState*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* cb = reinterpret_cast<ColliderState*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!ca || !cb) return;
    // With one fixture on each side there can be no second contact between the two colliders, so
    // the search below is skipped.
    const bool pieces = ca->fixtures.size() > 1 || cb->fixtures.size() > 1;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.contact != contact) continue;
        const Pair::State before = p.state;
        p.contact = nullptr;
        // A New pair has not been announced yet, so it vanishes without an end hook; one that has
        // been announced still owes its end.
        p.state = before == Pair::State::New ? Pair::State::Gone : Pair::State::Ending;
        if (!pieces) return;
        // Another contact between the same two colliders (other pieces) may carry the pair on.
        // Only contacts of the same body can be between the same two colliders.
        for (b2ContactEdge* e = contact->GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // The ending contact is still linked in the body's list, and when a fixture is being
            // destroyed it still counts as touching, so it has to be excluded by name.
            if (c == contact || !c->IsTouching()) continue;
            auto* x = reinterpret_cast<ColliderState*>(c->GetFixtureA()->GetUserData().pointer);
            auto* y = reinterpret_cast<ColliderState*>(c->GetFixtureB()->GetUserData().pointer);
            if (!x || !y) continue;
            if ((p.a == x->collider && p.b == y->collider) || (p.a == y->collider && p.b == x->collider)) {
                p.contact = c;
                // The pair carries on as if nothing had ended, and the hooks see no break when
                // contact passes from one piece to another.
                p.state = before;
                break;
            }
        }
        return;
    }
}

// ---- The step -------------------------------------------------------------------------------------

void Simulation::checkColliders() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderState& cs = *colliders_[i];
        if (!cs.body) continue;
        SceneObject& object = cs.collider->object();
        // Checked at every step because a change of layer is not covered by the transform's stamp.
        if (object.layer() != cs.layer) {
            cs.layer = object.layer();
            refilter(cs);
        }
        const Transform& t = object.transform();
        if (t.moveStamp() == cs.stamp) continue;
        cs.stamp = t.moveStamp();
        // Moved by code, maybe to another parent: it may now belong to another body.
        RigidBody* nearest = object.getComponentInParent<RigidBody>();
        // Both are null for a collider that still stands on its own, so it falls through to the
        // checks below.
        if (nearest != cs.body->rigid) {
            detach(cs);
            attach(cs);
            continue;
        }
        // prepareBodies passes over bodies without a rigid body, so this is where a lone
        // collider's static body follows its object.
        if (cs.ownsBody) syncBody(*cs.body);
        if (cs.body->object == &object) {  // always so for the collider's own body
            // On the body's own object the collider has a constant place in the body, so just a
            // change of scale calls for new shapes.
            if (!nearlyEqual(t.lossyScale(), cs.scale)) rebuildCollider(*cs.collider);
            continue;
        }
        const Transform& bt = cs.body->object->transform();
        // Tells a collider moved within its body from one carried along. If the body goes from (0,
        // 0) to (5, 0) and the collider from (1, 0) to (6, 0), the relative position is still (1,
        // 0) and the fixtures stay.
        Vec2 relativePosition = rotate(t.position().xy() - bt.position().xy(), -bt.rotation());
        float relativeRotation = t.rotation() - bt.rotation();
        if (!nearlyEqual(relativePosition, cs.relativePosition) ||
            std::fabs(relativeRotation - cs.relativeRotation) > 1e-4f ||
            !nearlyEqual(t.lossyScale(), cs.scale))
            rebuildCollider(*cs.collider);
    }
}

void Simulation::prepareBodies(float seconds) {
    for (auto& owned : bodies_) {
        BodyState& bs = *owned;
        if (!bs.rigid) continue;
        syncBody(bs);
        b2Body* b = bs.body;
        bs.restoreLinear = bs.restoreAngular = false;
        if (!bs.moveRequested && !bs.turnRequested) {
            // Remembered from before the solve, so writeBack can still store the last pose of a
            // body that falls asleep during this step.
            bs.wasAwake = b->IsAwake();
            continue;
        }
        if (b->GetType() == b2_staticBody) {
            // A static body is not moved by velocity, so it jumps to its target at once.
            b->SetTransform(bs.moveRequested ? toB2(bs.moveTarget) : b->GetPosition(),
                            bs.turnRequested ? bs.turnTarget : b->GetAngle());
        } else {
            // Swept there by a velocity for this one step; the body's own velocity comes back after it.
            // The velocity is chosen so that after this step's gravity and damping it covers the way.
            const bool dynamic = b->GetType() == b2_dynamicBody;
            if (bs.moveRequested) {
                bs.savedVelocity = b->GetLinearVelocity();
                b2Vec2 v = (1.0f / seconds) * (toB2(bs.moveTarget) - b->GetPosition());
                if (dynamic) {
                    // Box2D first adds gravity times the step, then divides by 1 + step * damping,
                    // and this undoes both in advance. To go up 1 unit in 0.02 s takes a speed of
                    // 50; with damping 0.5 and gravity -10 it is set to 50 * 1.01 + 0.2 = 50.7,
                    // and the solver makes that (50.7 - 0.2) / 1.01 = 50.
                    v *= 1.0f + seconds * b->GetLinearDamping();
                    v -= (seconds * b->GetGravityScale()) * world_.GetGravity();
                }
                b->SetLinearVelocity(v);
                bs.restoreLinear = true;
            }
            if (bs.turnRequested) {
                bs.savedAngularVelocity = b->GetAngularVelocity();
                float w = (bs.turnTarget - b->GetAngle()) / seconds;
                // Gravity does not turn a body, so damping alone is made up for here.
                if (dynamic) w *= 1.0f + seconds * b->GetAngularDamping();
                b->SetAngularVelocity(w);
                bs.restoreAngular = true;
            }
            b->SetAwake(true);
        }
        // A request lasts for one step; to keep moving, it has to be made again.
        bs.moveRequested = bs.turnRequested = false;
        bs.wasAwake = b->IsAwake();
    }
    if (orderDirty_) {
        // Parents come before their children, so writeBack does not set a child's world pose and
        // then shift it by moving the parent.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const std::unique_ptr<BodyState>& x, const std::unique_ptr<BodyState>& y) {
                             return x->depth < y->depth;
                         });
        orderDirty_ = false;
    }
}

void Simulation::writeBack() {
    for (auto& owned : bodies_) {
        BodyState& bs = *owned;
        if (!bs.rigid) continue;
        b2Body* b = bs.body;
        // Restored ahead of the test below, so disabled or sleeping bodies get their velocity back
        // too. What the solver did to the temporary velocity, for instance in a collision, is
        // dropped.
        if (bs.restoreLinear) b->SetLinearVelocity(bs.savedVelocity);
        if (bs.restoreAngular) b->SetAngularVelocity(bs.savedAngularVelocity);
        // A body asleep both before and after the step has not moved, and leaving its transform
        // alone avoids a needless new stamp.
        if (!b->IsEnabled() || b->GetType() == b2_staticBody || (!b->IsAwake() && !bs.wasAwake)) continue;
        Transform& t = bs.object->transform();
        t.setWorldPoseFromSimulation(fromB2(b->GetPosition()), b->GetAngle() * kRadToDeg);
        // Taken after the write, so syncBody does not mistake the solver's own result for a move
        // made by code.
        bs.stamp = t.moveStamp();
    }
}

void Simulation::findBrokenJoints(float seconds) {
    broken_.clear();
    const float inverse = 1.0f / seconds;
    for (auto& js : joints_) {
        if (!js->constraint || !js->constraint->IsEnabled()) continue;
        const float limit = js->joint->breakForce_;
        // Infinity means the joint cannot break. Written as a negated comparison so that a limit
        // that is not a number is passed over as well.
        if (!(limit < std::numeric_limits<float>::infinity())) continue;
        // The solver keeps impulses, and GetReactionForce turns them into a force with the inverse
        // step time. The joint is just noted here, since destroying it would change the list being
        // walked.
        if (js->constraint->GetReactionForce(inverse).Length() > limit) broken_.emplace_back(js->joint);
    }
}

void Simulation::step(float seconds) {
    // The negated test also rejects a value that is not a number; zero would lead to a division by
    // zero further on.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    project();
    // Both calls can refilter colliders, create bodies or move them, so they come before the pair
    // search and the solve.
    checkColliders();
    prepareBodies(seconds);
    if (findPairs_) {
        // Box2D looks at touched proxies only after its next solve; a pair switched back on should
        // touch again in this step, so the search runs now (the manager is the world's own, not const).
        const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
        findPairs_ = false;
    }
    world_.Step(seconds, settings.velocityIterations, settings.positionIterations);
    lastInverseStep = 1.0f / seconds;
    // The poses are written before dispatch, so the hooks see objects where the solver left them.
    writeBack();
    findBrokenJoints(seconds);
    dispatch();
    if (!broken_.empty() && Engine::exists()) {
        World& world = Engine::current().world();
        // Broken joints go after the hooks, and a hook may have removed one already, hence the
        // null test.
        for (std::size_t i = 0; i < broken_.size(); ++i)
            if (PhysicsJoint* joint = broken_[i].get()) {
                log::info("The joint on \"{}\" broke", joint->object().name());
                world.destroyComponentNow(joint);
            }
        broken_.clear();
    }
}

// ---- Contact and trigger hooks --------------------------------------------------------------------

namespace {

// Calls `hook` on the active, enabled components of the collider's object and, when the collider
// belongs to a body on another object, of that object too. Components added by a hook wait for the
// next event.
template <class Hook>
void notify(Collider& collider, Hook&& hook) {
    SceneObject& object = collider.object();
    // Looked up before any hook runs, because a hook may remove the collider or its body.
    RigidBody* body = collider.attachedBody();
    SceneObject* bodyObject = body ? &body->object() : nullptr;
    auto run = [&](SceneObject& target) {
        const auto& list = target.components();
        const std::size_t count = list.size();
        // The count is fixed at the start, so added components are left out; the second test
        // covers hooks that remove some.
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            Component* c = list[i].get();
            if (c->isActiveAndEnabled()) hook(*c);
        }
    };
    run(object);
    if (bodyObject && bodyObject != &object) run(*bodyObject);
}

}  // namespace

void Simulation::deliver(Pair& pair, Phase phase) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    // If either collider is already gone, neither side hears of the event.
    if (!a || !b) return;
    if (pair.trigger) {
        TriggerContact ta{a, b, &b->object()};
        TriggerContact tb{b, a, &a->object()};
        auto send = [phase](Component& c, const TriggerContact& t) {
            if (phase == Phase::Begin)
                c.onTriggerBegin(t);
            else if (phase == Phase::Stay)
                c.onTriggerStay(t);
            else
                c.onTriggerEnd(t);
        };
        notify(*a, [&](Component& c) { send(c, ta); });
        // Fetched again because a hook on the first side may have removed the second collider.
        if (Collider* bb = pair.b.get()) notify(*bb, [&](Component& c) { send(c, tb); });
        return;
    }
    Contact ca{a, b, &b->object(), b->attachedBody(), 0, {}, {}, {}, {}};
    Contact cb{b, a, &a->object(), a->attachedBody(), 0, {}, {}, {}, {}};
    // At the end of a contact there is no manifold left to read, so the points, normal and
    // velocities stay zero.
    if (phase != Phase::End && pair.contact) {
        b2WorldManifold manifold;
        pair.contact->GetWorldManifold(&manifold);
        int count = std::min(pair.contact->GetManifold()->pointCount, 2);
        // The pair's contact may be between the colliders the other way round.
        auto* first = reinterpret_cast<ColliderState*>(pair.contact->GetFixtureA()->GetUserData().pointer);
        Vec2 normal = fromB2(manifold.normal);
        // Box2D's normal points from fixture A to fixture B. After this each side receives a
        // normal that points from itself towards the other.
        if (first && first->collider != a) normal = -normal;
        ca.pointCount = cb.pointCount = count;
        for (int i = 0; i < count; ++i)
            ca.points[i] = cb.points[i] = fromB2(manifold.points[i]);
        ca.normal = normal;
        cb.normal = -normal;
        ca.velocity = cb.otherVelocity = pair.velocityA;
        ca.otherVelocity = cb.velocity = pair.velocityB;
    }
    auto send = [phase](Component& c, const Contact& k) {
        if (phase == Phase::Begin)
            c.onContactBegin(k);
        else if (phase == Phase::Stay)
            c.onContactStay(k);
        else
            c.onContactEnd(k);
    };
    notify(*a, [&](Component& c) { send(c, ca); });
    if (Collider* bb = pair.b.get()) notify(*bb, [&](Component& c) { send(c, cb); });
}

void Simulation::dispatch() {
    // Hooks may end pairs (by hiding or removing colliders) but never start new ones: new pairs
    // only begin inside a step, so the list does not grow while it is walked.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        switch (p.state) {
            case Pair::State::New:
                // The state changes before the hooks run. If a hook ends this very pair,
                // EndContact then finds Touching and marks it Ending, and the end is delivered at
                // the next dispatch. Were it still New, it would be dropped and the begin would
                // have no matching end.
                p.state = Pair::State::Touching;
                deliver(p, Phase::Begin);
                break;
            case Pair::State::Touching:
                deliver(p, Phase::Stay);
                break;
            case Pair::State::Ending:
                // Marked first, so the entry is removed below whatever the hooks do. Pairs that a
                // hook ended after their turn in this walk stay in the list as Ending.
                p.state = Pair::State::Gone;
                deliver(p, Phase::End);
                break;
            case Pair::State::Gone:
                break;
        }
    }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [](const Pair& p) { return p.state == Pair::State::Gone; }),
                 pairs_.end());
}

// Includes the static bodies made for lone colliders, but not ground_, which has no state in the
// list.
int Simulation::bodyCount() const {
    int n = 0;
    for (const auto& b : bodies_)
        if (b->body->IsEnabled()) ++n;
    return n;
}

// Counts pairs of colliders, triggers included, and not single contacts: two colliders touching
// through several pieces count once.
int Simulation::touchingPairCount() const {
    int n = 0;
    for (const Pair& p : pairs_)
        if (p.state == Pair::State::Touching || p.state == Pair::State::New) ++n;
    return n;
}

}  // namespace engine::physics
