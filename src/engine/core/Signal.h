#pragma once
// Button and event bindings: a list of operations to call when something happens (a click, a slider
// move, an animation event). Data files bind registered operations of target components by name;
// code adds plain listeners, or binds an operation by name as a file does (bindOp), so that scripts
// and tools can see what a button calls. Bound operations run first, in the order they were bound,
// then plain listeners.

#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct OpInfo;

/// The argument a binding passes to an operation.
struct OpArg {
    enum class Kind { None, Bool, Int, Float, String };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;

    static OpArg none() { return {}; }
    static OpArg ofBool(bool v) {
        OpArg a;
        a.kind = Kind::Bool;
        a.b = v;
        return a;
    }
    static OpArg ofInt(int v) {
        OpArg a;
        a.kind = Kind::Int;
        a.i = v;
        return a;
    }
    static OpArg ofFloat(float v) {
        OpArg a;
        a.kind = Kind::Float;
        a.f = v;
        return a;
    }
    static OpArg ofString(std::string v) {
        OpArg a;
        a.kind = Kind::String;
        a.s = std::move(v);
        return a;
    }
};

class Signal {
public:
    /// Adds a listener called on every invoke.
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Adds a listener that receives the value of a value-carrying invoke (sliders).
    void addValueListener(std::function<void(float)> listener) {
        valueListeners_.push_back(std::move(listener));
    }
    /// Removes the listeners added by code (bindings from data files stay).
    void removeAllListeners() {
        listeners_.clear();
        valueListeners_.clear();
    }
    /// Binds an operation of `target`; an empty `arg` passes the invoke's value to a float operation.
    void bind(Component* target, const OpInfo* op, OpArg arg);
    /// Binds the registered operation `op` of `target`'s type, as a data file would. False (and a log
    /// line) when the type has no such operation or `arg` is not of the kind it takes.
    bool bindOp(Component& target, std::string_view op, OpArg arg = {});
    std::size_t bindingCount() const { return bindings_.size(); }

    struct Binding {
        Handle<Component> target;
        const OpInfo* op;
        OpArg arg;
    };
    /// The bound operations, in call order (targets may have been destroyed since).
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::size_t listenerCount() const { return listeners_.size() + valueListeners_.size(); }

    /// Calls every bound operation whose target still exists, then every listener.
    void invoke() const { invokeWith(0.0f, false); }
    void invoke(float value) const { invokeWith(value, true); }

private:
    void invokeWith(float value, bool hasValue) const;

    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void(float)>> valueListeners_;
};

}  // namespace engine
