/*
 * Keeps the scene's objects and components, runs their life hooks in a fixed order and deletes
 * them at a chosen moment. Objects are adopted either live, or staged and later made live by
 * commit; components then pass through create, enable, start, the per-frame hooks, disable and
 * destroy. Destroy requests only fill queues, which sweep empties. Removal leaves null slots in
 * the owner, root and component lists, and compact closes them when no phase is running. That lets
 * hooks create and destroy freely while a phase walks the lists by index.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

// Pre-order list of a tree, taken before hooks run so that hooks may change the tree.
void collectPreOrder(SceneObject& object, std::vector<Handle<SceneObject>>& out) {
    // Parents come before their children, so hooks driven by this list reach a parent first.
    // Handles are stored because an earlier hook may delete an object further down the list.
    out.emplace_back(&object);
    for (SceneObject* child : object.children())
        collectPreOrder(*child, out);
}

}  // namespace

// The scheduler must outlive the World, since the destructor still stops the scheduled actions of
// every component it destroys.
World::World(Scheduler& scheduler, const Time& time, const Project& project)
    : scheduler_(scheduler), time_(time), project_(project) {}

World::~World() { clear(); }

// The one place where objects enter owned_. The returned raw pointer stays owned by the World. A
// staged object is linked and findable by its parent like any other, but does not count in
// liveObjects_.
SceneObject* World::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, bool live) {
    SceneObject* raw = object.get();
    // The object's slot in owned_, which deleteTree uses to free it without a search. Only compact
    // changes it later.
    raw->ownedIndex_ = owned_.size();
    raw->sceneSerial_ = sceneSerial_;
    owned_.push_back(std::move(object));
    // Any object may become a root later (pooled copies are detached when used): keep room for
    // that now, while objects are being made anyway, so play never allocates for it.
    if (roots_.capacity() < 2 * owned_.size()) roots_.reserve(2 * owned_.capacity());
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        addRoot(*raw);
    }
    // An object is active only if its own flag and its whole chain of parents are; the parent's
    // stored result already covers the chain above it.
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (live) {
        raw->live_ = true;
        ++liveObjects_;
    }
    return raw;
}

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    // A child of a staged parent is staged too, so its hooks wait for the commit of the whole
    // tree.
    if (parent && !parent->live_) return createStaged(std::move(name), parent);
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent, true);
}

SceneObject* World::createStaged(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent, false);
}

void World::componentAttached(Component* c) {
    SceneObject& object = c->object();
    if (!object.live_) return;  // hooks run when the staged tree is committed
    // Remembers the slot in components_ so that removal can null it directly.
    c->worldIndex_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(c);
    // Set before onCreate, so a change of enabled or active state made inside the hook is already
    // honoured. If that enables the component, notified_ keeps the next check from enabling it
    // twice.
    c->created_ = true;
    c->onCreate();
    if (c->isActiveAndEnabled()) notifyEnable(*c);
}

void World::commit(SceneObject* root) { commit(std::vector<SceneObject*>{root}); }

// Works in three passes: make all trees live, list their components, then run the hooks. An
// onCreate can therefore find any object of any root given here, even one whose own hooks have not
// run.
void World::commit(const std::vector<SceneObject*>& roots) {
    std::vector<Handle<SceneObject>> order;
    for (SceneObject* root : roots)
        collectPreOrder(*root, order);
    // Everything becomes findable before the first hook runs.
    for (auto& handle : order) {
        SceneObject* object = handle.get();
        object->live_ = true;
        // Replaces the serial stamped at creation, so a tree staged earlier belongs to the scene
        // current at commit.
        object->sceneSerial_ = sceneSerial_;
        ++liveObjects_;
        for (auto& c : object->components_) {
            c->worldIndex_ = static_cast<std::uint32_t>(components_.size());
            components_.push_back(c.get());
        }
    }
    // Listed before any hook runs. A component that a hook attaches to a live object gets its
    // hooks from componentAttached instead.
    std::vector<Handle<Component>> components;
    for (auto& handle : order)
        if (SceneObject* object = handle.get())
            for (auto& c : object->components_)
                components.emplace_back(c.get());
    for (auto& handle : components) {
        Component* c = handle.get();
        if (!c || c->created_) continue;
        c->created_ = true;
        c->onCreate();
        // The handle is read again because onCreate may have deleted its own component.
        if (handle.get() && c->isActiveAndEnabled()) notifyEnable(*c);
    }
}

// Deletes a staged tree without any hooks, as its components never had onCreate. Null and live
// objects are ignored.
void World::discardStaged(SceneObject* root) {
    if (!root || root->live_) return;
    if (root->parent_)
        root->detachFromParent();
    else
        removeRoot(*root);
    holes_ = true;
    deleteTree(*root);
}

void World::notifyEnable(Component& c) {
    // notified_ pairs the hooks: onEnable and onDisable strictly alternate, however often the
    // state is reported. A component marked for destruction is never enabled again.
    if (c.notified_ || c.destroying_) return;
    c.notified_ = true;
    // A component switched off and on before its first start is queued twice; runStartPhase skips
    // the second entry because started_ is set by then.
    if (!c.started_) startPending_.emplace_back(&c);
    c.onEnable();
}

void World::notifyDisable(Component& c) {
    if (!c.notified_) return;
    // Cleared before the hook, so a nested call from onDisable returns at once.
    c.notified_ = false;
    c.onDisable();
}

// Handles this object's components only and does not visit its children. The loop uses an index
// and rereads the size because a hook may attach components.
void World::activeChanged(SceneObject& object, bool nowActive) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.created_) continue;
        if (nowActive) {
            if (c.enabled_) notifyEnable(c);
        } else {
            notifyDisable(c);
            scheduler_.stopAllOwnedBy(&c);  // a hidden object's delayed actions end
        }
    }
}

// Disabling a single component leaves its scheduled actions running, unlike hiding the object in
// activeChanged.
void World::enabledChanged(Component& c) {
    if (!c.created_ || !c.object().live_ || !c.object().activeInHierarchy_) return;
    if (c.enabled_)
        notifyEnable(c);
    else
        notifyDisable(c);
}

// Only a change between having and not having a parent touches the root list; a move from one
// parent to another does nothing here.
void World::reparented(SceneObject& object, SceneObject* oldParent) {
    if (!oldParent && object.parent_) {
        removeRoot(object);
    } else if (oldParent && !object.parent_) {
        addRoot(object);
    }
}

// ---- Destruction ------------------------------------------------------------------------------

void World::markDestroying(SceneObject& object) {
    // Marks the whole subtree, so a later destroy call on a child is ignored: the child already
    // goes with its parent.
    object.destroying_ = true;
    for (SceneObject* child : object.children_)
        markDestroying(*child);
}

// The object stays in place until sweep, even with no delay. With a delay it is not marked yet, so
// it can still be destroyed sooner: asked at game time 10 with a delay of 2.5, it goes at the
// first sweep at or after 12.5 unless an earlier request wins.
void World::destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({Handle<SceneObject>(object), time_.gameTime() + delaySeconds});
        return;
    }
    markDestroying(*object);
    destroyQueue_.emplace_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroying_) return;
    // Marking only blocks a second request and a new enable. The component keeps receiving its
    // phase hooks until sweep disables it.
    component->destroying_ = true;
    componentQueue_.emplace_back(component);
}

void World::destroyComponentNow(Component* c) {
    if (!c) return;
    c->destroying_ = true;
    SceneObject& object = c->object();
    // A component that never had onCreate gets neither onDisable nor onDestroy. Actions are
    // stopped a second time because onDestroy may start one.
    if (c->created_) {
        notifyDisable(*c);
        scheduler_.stopAllOwnedBy(c);
        c->onDestroy();
        scheduler_.stopAllOwnedBy(c);
    }
    // The slot is compared with the component itself, so an index that does not belong to it
    // cannot clear another entry. The slot is nulled, not erased, to keep the other indices valid.
    if (object.live_ && c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        components_[c->worldIndex_] = nullptr;
        holes_ = true;
    }
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);  // deletes the component; its handles read as empty
            break;
        }
    }
}

// Disables the whole tree before the first onDestroy, so no component is still enabled while
// another one's onDestroy runs.
void World::runDestroyHooks(SceneObject& object) {
    std::vector<Handle<SceneObject>> order;
    collectPreOrder(object, order);
    for (auto& handle : order) {
        SceneObject* o = handle.get();
        if (!o) continue;
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            notifyDisable(c);
            scheduler_.stopAllOwnedBy(&c);
        }
    }
    for (auto& handle : order) {
        SceneObject* o = handle.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_) c.onDestroy();
            scheduler_.stopAllOwnedBy(&c);  // in case onDestroy started one
        }
    }
}

// The object is unlinked from its parent or from roots_ before deletion, because both hold raw
// pointers to it. A staged tree is deleted without hooks.
void World::destroyNow(SceneObject& object) {
    if (object.live_) runDestroyHooks(object);
    // A hook may have destroyed or moved it; look again through a handle.
    if (object.parent_) {
        object.detachFromParent();
    } else {
        removeRoot(object);
    }
    deleteTree(object);
}

// Frees children before their parent and runs no hooks. Slots are only nulled here, so the
// ownedIndex_ of every remaining object stays right until compact.
void World::deleteTree(SceneObject& object) {
    while (!object.children_.empty()) {
        SceneObject* child = object.children_.back();
        object.children_.pop_back();
        child->parent_ = nullptr;
        deleteTree(*child);
    }
    for (auto& c : object.components_) {
        if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c.get())
            components_[c->worldIndex_] = nullptr;
    }
    if (object.live_) --liveObjects_;
    holes_ = true;
    std::size_t index = object.ownedIndex_;
    owned_[index].reset();  // runs the destructors; handles to the object and its components read empty
}

void World::sweep() {
    if (!delayed_.empty()) {
        double now = time_.gameTime();
        std::size_t out = 0;
        for (std::size_t i = 0; i < delayed_.size(); ++i) {
            // Drops entries whose object is already gone. Entries not yet due move to the front in
            // their order, and resize cuts off the rest.
            if (!delayed_[i].object) continue;
            if (delayed_[i].gameTime <= now)
                destroy(delayed_[i].object.get());
            else
                delayed_[out++] = delayed_[i];
        }
        delayed_.resize(out);
    }
    // Destruction hooks may destroy more; go on until nothing is left.
    while (!destroyQueue_.empty() || !componentQueue_.empty()) {
        // The size is reread on each turn, so components queued by a hook in this loop are handled
        // before the clear.
        for (std::size_t i = 0; i < componentQueue_.size(); ++i) {
            if (Component* c = componentQueue_[i].get()) destroyComponentNow(c);
        }
        componentQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            if (SceneObject* o = destroyQueue_[i].get()) destroyNow(*o);
        }
        destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                           [](const Handle<SceneObject>& h) { return !h; }),
                            destroyQueue_.end());
    }
    // Does nothing while a phase runs; holes_ then stays set and a later sweep closes the gaps.
    compact();
}

// Destroys live roots at once, except those marked to be kept. Staged roots stay as well. The
// doomed list is taken first because destroyNow and its hooks change roots_.
void World::unloadScene() {
    std::vector<Handle<SceneObject>> doomed;
    for (SceneObject* r : roots_)
        if (r && r->live_ && !r->keepAcrossLoads_) doomed.emplace_back(r);
    for (auto& handle : doomed)
        if (SceneObject* o = handle.get()) destroyNow(*o);
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
        delayed_.end());
    sweep();
}

// Removes everything, including kept and staged roots. Hooks still run for live trees; requests
// they queue are dropped, since their targets are deleted below anyway.
void World::clear() {
    std::vector<Handle<SceneObject>> all;
    for (SceneObject* r : roots_)
        if (r) all.emplace_back(r);
    for (auto& handle : all)
        if (SceneObject* o = handle.get()) destroyNow(*o);
    destroyQueue_.clear();
    componentQueue_.clear();
    delayed_.clear();
    startPending_.clear();
    // Anything a destroy hook made during shutdown goes too, without hooks.
    for (auto& o : owned_)
        if (o) o.reset();
    owned_.clear();
    roots_.clear();
    components_.clear();
    liveObjects_ = 0;
}

// Closes the gaps in order and rewrites each stored index: components A, null, B become A at 0 and
// B at 1. It must not run inside a phase, whose loop index would then skip entries.
void World::compact() {
    if (phaseDepth_ > 0 || !holes_) return;
    holes_ = false;
    std::size_t out = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->worldIndex_ = static_cast<std::uint32_t>(out);
        components_[out++] = c;
    }
    components_.resize(out);
    out = 0;
    for (auto& o : owned_) {
        if (!o) continue;
        o->ownedIndex_ = out;
        // Before the first gap this moves an entry onto itself, which unique_ptr survives because
        // it releases the pointer before resetting.
        owned_[out++] = std::move(o);
    }
    owned_.resize(out);
    out = 0;
    for (SceneObject* r : roots_) {
        if (!r) continue;
        r->rootIndex_ = out;
        roots_[out++] = r;
    }
    roots_.resize(out);
}

// Each root knows its place in the list, so removing one never searches it (a scene of many roots
// unloads in linear time).
void World::addRoot(SceneObject& object) {
    object.rootIndex_ = roots_.size();
    roots_.push_back(&object);
}

void World::removeRoot(SceneObject& object) {
    if (object.rootIndex_ < roots_.size() && roots_[object.rootIndex_] == &object)
        roots_[object.rootIndex_] = nullptr;
    // The largest index fails the bounds check above, so a second removal changes nothing in the
    // list.
    object.rootIndex_ = static_cast<std::size_t>(-1);
    holes_ = true;
}

// ---- Finding ----------------------------------------------------------------------------------

SceneObject* World::find(std::string_view name) const {
    // Takes the first match in creation order, which compact preserves. Staged and inactive
    // objects are not found, but one queued for destruction is until sweep deletes it.
    for (const auto& o : owned_)
        if (o && o->live_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : owned_)
        if (o && o->live_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // Appends to out without clearing it, so the caller can gather several tags in one list.
    for (const auto& o : owned_)
        if (o && o->live_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
}

void World::roots(std::vector<SceneObject*>& out) const {
    // Inactive roots are included; staged ones are not.
    for (SceneObject* r : roots_)
        if (r && r->live_) out.push_back(r);
}

// Visits disabled components too. The visitor must not attach components, because growth of
// components_ would invalidate this loop.
void World::forEachComponent(const std::function<void(Component&)>& visit) const {
    for (Component* c : components_)
        if (c) visit(*c);
}

// ---- Phases -----------------------------------------------------------------------------------

void World::runStartPhase() {
    if (startPending_.empty()) return;
    ++phaseDepth_;
    // Components enabled during this phase wait for the next start phase.
    std::vector<Handle<Component>> pending;
    // Takes the whole queue, so hooks append to an empty list. A component disabled before its
    // turn is skipped here and queued again by its next enable.
    pending.swap(startPending_);
    for (auto& handle : pending) {
        Component* c = handle.get();
        if (!c || c->started_ || !c->notified_ || c->destroying_) continue;
        c->started_ = true;
        c->onStart();
    }
    // Keep the grown capacity for the next frame instead of freeing it.
    pending.clear();
    if (startPending_.empty()) startPending_.swap(pending);
    --phaseDepth_;
}

void World::runPhysicsStepHooks() {
    ++phaseDepth_;
    // The count is fixed first, so components attached by a hook wait for the next run. Destroyed
    // ones leave null slots, which the loop skips.
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->notified_) c->onPhysicsStep();
    }
    --phaseDepth_;
}

void World::runUpdates() {
    ++phaseDepth_;
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->notified_) c->onUpdate();
    }
    --phaseDepth_;
}

void World::runLateUpdates() {
    ++phaseDepth_;
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->notified_) c->onLateUpdate();
    }
    --phaseDepth_;
}

void World::broadcastAppPause(bool paused) {
    ++phaseDepth_;
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Needs no started_, so a component that is enabled but still waiting for onStart hears of
        // the pause as well.
        if (c && c->notified_) c->onAppPause(paused);
    }
    --phaseDepth_;
}

}  // namespace engine
