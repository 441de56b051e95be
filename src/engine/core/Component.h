#pragma once
// Components and behaviours: the parts attached to scene objects.
//
// The order of hooks, for the whole game:
//   onCreate      when the object is created, instantiated or loaded, before the call that made it
//                 returns; once per component, also for hidden objects and switched-off components.
//   onEnable      right after onCreate, and whenever the component becomes active and enabled (its
//                 object and every parent active, its own `enabled` set).
//   onDisable     whenever it stops being active and enabled, and before onDestroy.
//   onStart       once, before the first update the component gets (in the frame after the one that
//                 enabled it first; the start phase runs before physics and again after it).
//   onPhysicsStep before each physics step; then contact and trigger hooks after the step.
//   onUpdate      once per frame; onLateUpdate after every component's onUpdate and the delayed actions.
//   onAppPause    when the application is paused (true) or resumed (false).
//   onDestroy     at the end of the frame in which the object or component was destroyed.
// A hidden object gets no hooks except onCreate/onDisable/onDestroy. Delayed actions (Task.h) of a
// behaviour end when its object is deactivated or destroyed, or its scene unloads.

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <cstdint>

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Identity {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    /// The name the type registry knows this component by ("" for unregistered types).
    const char* typeName() const;

    bool enabled() const { return enabled_; }
    /// Switching a component off or on fires onDisable / onEnable when its object is active.
    void setEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once onStart has run.
    bool started() const { return started_; }

    // ---- Hooks (see the order above); every default does nothing ----
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerBegin(const TriggerContact&) {}
    virtual void onTriggerStay(const TriggerContact&) {}
    virtual void onTriggerEnd(const TriggerContact&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;   // onCreate has run
    bool notified_ = false;  // onEnable has run without a matching onDisable
    bool started_ = false;
    bool destroying_ = false;       // destruction requested
    std::uint32_t worldIndex_ = 0;  // position in the world's component list
};

/// A component of game logic: may own delayed actions.
class Behaviour : public Component {
public:
    /// Starts a delayed action owned by this behaviour; it runs at once up to its first wait.
    /// Starting on a hidden object does nothing (as nothing would ever resume it).
    ActionId startAction(Task task);
    void stopAction(ActionId id);
    /// Ends every delayed action of this behaviour.
    void stopAllActions();
    bool isActionRunning(ActionId id) const;
};

}  // namespace engine
