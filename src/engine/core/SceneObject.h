#pragma once
// A scene object: name, tag, layer, active flag, parent and children, a transform and components.
// Objects are owned by the World; create them through World or by instantiating templates, and
// destroy them through World::destroy (deferred to the end of the frame).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

class SceneObject final : public Identity {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }
    /// Fails (returns false) for a tag that assets/project.json does not declare; the caller logs it.
    bool setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    /// Layer index 0..31; fails for an undeclared layer.
    bool setLayer(int layer);
    /// Sets the layer by its declared name; fails for an undeclared name.
    bool setLayer(std::string_view layerName);
    const std::string& layerName() const;

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object (and with it its children): fires onEnable / onDisable.
    void setActive(bool active);

    /// Kept when a new scene loads (only meaningful on root objects; children follow their root).
    bool keepAcrossLoads() const;
    void setKeepAcrossLoads(bool keep) { keepAcrossLoads_ = keep; }

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Moves the object under `parent` (nullptr: to the top); `keepWorldPose` keeps where it is on screen.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    bool isDescendantOf(const SceneObject& other) const;
    /// Index among its parent's children (or among the roots).
    int siblingIndex() const;

    /// A direct child with exactly this name, or a path "a/b/c" through direct children.
    SceneObject* findChild(std::string_view nameOrPath) const;
    /// A descendant (depth first, itself excluded) with exactly this name.
    SceneObject* findDescendant(std::string_view name) const;

    // ---- Components ----
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    /// Adds an already made component (used by the data-file loader).
    Component* attach(std::unique_ptr<Component> component);
    /// Removes a component at the end of the frame (onDisable, onDestroy).
    void removeComponent(Component* component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    /// Starts with this object, then its parents; hidden objects only with `includeInactive`.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Starts with this object, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (SceneObject* child : children_)
            child->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Built by a load that has not finished yet: no hooks, not found by searches.
    bool staged() const { return !live_; }
    /// Destruction has been requested (it happens at the end of the frame).
    bool isDestroying() const { return destroying_; }
    /// The scene load this object belongs to (objects kept across loads keep their first one).
    int sceneSerial() const { return sceneSerial_; }

private:
    friend class World;
    friend class Transform;

    void detachFromParent();
    void updateActiveInHierarchy(bool parentActive);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the world adds the object
    bool keepAcrossLoads_ = false;
    bool destroying_ = false;
    bool live_ = false;  // added to the world and its hooks committed
    int sceneSerial_ = 0;
    std::size_t ownedIndex_ = 0;  // position in the world's object list
    std::size_t rootIndex_ = static_cast<std::size_t>(-1);  // position in the world's root list, while a root
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
