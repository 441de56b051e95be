/*
 * Keeps the object tree and the state that depends on it. Parent and child links are plain
 * pointers that must change together, and the world is told about new parents, active changes and
 * added components. Whether an object is active in the hierarchy is cached, so each change of flag
 * or parent pushes the new state down the subtree.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::setTag(std::string_view tag) {
    if (!world_.project().hasTag(tag)) return false;
    tag_ = std::string(tag);
    return true;
}

bool SceneObject::setLayer(int layer) {
    if (!world_.project().hasLayer(layer)) return false;
    layer_ = layer;
    return true;
}

bool SceneObject::setLayer(std::string_view layerName) {
    int index = world_.project().layerIndex(layerName);
    return index >= 0 && setLayer(index);
}

const std::string& SceneObject::layerName() const { return world_.project().layerName(layer_); }

bool SceneObject::keepAcrossLoads() const {
    const SceneObject* top = this;
    // The root's flag decides; a child's own flag has no effect until the child becomes a root.
    while (top->parent_)
        top = top->parent_;
    return top->keepAcrossLoads_;
}

SceneObject& SceneObject::root() {
    SceneObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The children's state depends on this value alone, so when it stays the same the whole
    // subtree is already right. Activating an object under a hidden parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A staged object updates its flag without telling the world.
    if (live_) world_.activeChanged(*this, now);
    // Index loop: a hook may add children; the state it saw is already correct for them.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the member, not `now`, because a hook may have switched this object again in the
        // meantime.
        children_[i]->updateActiveInHierarchy(activeInHierarchy_);
    }
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        std::vector<SceneObject*> roots;
        world_.roots(roots);
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i] == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::detachFromParent() {
    // Erasing keeps the order of the remaining siblings. The world is not told here; setParent
    // does that once the new link is in place.
    if (!parent_) return;
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (*it == this) {
            siblings.erase(it);
            break;
        }
    }
    parent_ = nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Such a move would close a loop in the parent chain, and walks up to the root would never
    // end.
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        log::error("Cannot move \"{}\" under its own child \"{}\"", name_, parent->name_);
        return;
    }
    if (parent && &parent->world_ != &world_) {
        log::error("Cannot move \"{}\" under an object of another world", name_);
        return;
    }
    // The world pose has to be read before the parent changes, since it is restored against the
    // new parent below.
    Vec3 position = transform_.position();
    float rotation = transform_.rotation();
    Vec3 scale = transform_.lossyScale();

    SceneObject* old = parent_;
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    world_.reparented(*this, old);

    if (keepWorldPose) {
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local scale 3. On an axis where the
        // parent's scale is 0 no local value can restore it, so 0 is used instead of dividing.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        transform_.localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        transform_.setPosition(position);
        transform_.setRotation(rotation);
    } else {
        transform_.stampMove();
    }
    // Comes last, so whatever reacts to the active change sees the final parent and pose.
    updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    // Takes the first child matching each part and does not go back: with two children "a", where
    // only the second has a "b", "a/b" gives nullptr. A trailing slash is ignored, and an empty
    // path gives nullptr.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    // A match deep inside the first child comes before a direct second child of the same name.
    // Hidden objects are found too.
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
        if (SceneObject* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the world hears of the component, so object() is already valid
    // there.
    raw->object_ = this;
    components_.push_back(std::move(component));
    world_.componentAttached(raw);
    return raw;
}

void SceneObject::removeComponent(Component* component) {
    // Null and components of other objects are ignored.
    if (component && &component->object() == this) world_.destroy(component);
}

}  // namespace engine
