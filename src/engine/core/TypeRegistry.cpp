/*
 * Holds one process-wide table of component types, found by name or by C++ type, together with the
 * named values of enums. Field and operation lookups start at a type and go on through its
 * registered bases. Signal builds on this: bindOp() finds an operation by name and checks its
 * argument, bind() stores it with a handle to the target, and invokeWith() later calls it without
 * another lookup.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// byName owns the infos and byType points to the same objects; they are allocated separately, so
// the pointers stay valid as the maps grow. The std::less<> comparator lets a string_view be
// looked up without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentTypeInfo*> byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums;
};

// Created on first use, so types can register during static initialization, whatever order the
// source files are initialized in.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Only builds the text; the caller has made the comparison. A value of 1.5 with range 0 to 1 gives
// "1.5 is outside 0 to 1".
std::string outsideRangeMessage(double value, FieldRange range) {
    auto text = [](double d) {
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;  // the shortest exact form
        return std::string(buffer, end);
    };
    return text(value) + " is outside " + text(range.min) + " to " + text(range.max);
}

// ---- Registry -----------------------------------------------------------------------------------

ComponentTypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        // Two classes under one name is a programming error that would make data files ambiguous.
        std::fprintf(stderr, "component type \"%s\" registered twice\n", name.c_str());
        std::abort();
    }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the unique_ptr is moved into the map, which leaves info empty.
    ComponentTypeInfo* raw = info.get();
    r.byName.emplace(std::move(name), std::move(info));
    r.byType[type] = raw;
    return *raw;
}

const ComponentTypeInfo* TypeRegistry::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* TypeRegistry::find(const std::type_info& type) {
    return find(std::type_index(type));
}

const ComponentTypeInfo* TypeRegistry::find(std::type_index type) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void TypeRegistry::addEnum(std::type_index type, std::vector<std::pair<std::string, int>> values) {
    // Adding the same enum type again replaces its earlier values.
    registry().enums[type] = std::move(values);
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::enumValues(std::type_index type) {
    Registry& r = registry();
    auto it = r.enums.find(type);
    return it == r.enums.end() ? nullptr : &it->second;
}

// The type's own fields come first, so they hide a base field of the same name. Bases are then
// searched depth first, in their listed order. They are looked up at the time of the call, so a
// base may register after the types derived from it; one that is not registered is skipped.
const FieldInfo* ComponentTypeInfo::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    for (const auto& base : bases) {
        auto it = registry().byType.find(base);
        if (it != registry().byType.end())
            if (const FieldInfo* f = it->second->findField(field)) return f;
    }
    return nullptr;
}

const OpInfo* ComponentTypeInfo::findOp(std::string_view op) const {
    for (const auto& o : ops)
        if (o.name == op) return &o;
    for (const auto& base : bases) {
        auto it = registry().byType.find(base);
        if (it != registry().byType.end())
            if (const OpInfo* o = it->second->findOp(op)) return o;
    }
    return nullptr;
}

// ---- Signal -------------------------------------------------------------------------------------

void Signal::bind(Component* target, const OpInfo* op, OpArg arg) {
    // The target is held by handle, so it may be destroyed before the signal. The operation is
    // held by plain pointer and must outlive the binding.
    bindings_.push_back({Handle<Component>(target), op, std::move(arg)});
}

bool Signal::bindOp(Component& target, std::string_view op, OpArg arg) {
    const ComponentTypeInfo* info = TypeRegistry::find(typeid(target));
    const OpInfo* found = info ? info->findOp(op) : nullptr;
    if (!found) {
        log::error("{} has no operation \"{}\" to bind", info ? info->name : typeid(target).name(), op);
        return false;
    }
    // An empty argument is accepted for an operation of any kind, because invokeWith() may fill it
    // in for a float operation.
    if (arg.kind != OpArg::Kind::None && arg.kind != found->argKind) {
        log::error("{}.{} does not take that kind of argument", info->name, op);
        return false;
    }
    bind(&target, found, std::move(arg));
    return true;
}

void Signal::invokeWith(float value, bool hasValue) const {
    // Copies guard against a listener that changes this signal while it runs.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Component* target = b.target.get();
        if (!target) continue;  // its object is gone
        // Only a float operation bound without an argument receives the invoke's value. On
        // invoke(0.5f) it gets 0.5, while one bound with 2.0 still gets 2.0.
        if (b.op->argKind == OpArg::Kind::Float && b.arg.kind == OpArg::Kind::None && hasValue)
            b.op->call(*target, OpArg::ofFloat(value));
        else
            b.op->call(*target, b.arg);
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]();
    // A plain invoke() has no value to pass on, so value listeners are not called for it.
    if (hasValue)
        for (std::size_t i = 0; i < valueListeners_.size(); ++i)
            valueListeners_[i](value);
}

SceneObject* referencedObject(const Handle<SceneObject>& handle) { return handle.get(); }

void FieldCodec<Handle<SceneObject>>::read(const FieldValue& v, Handle<SceneObject>& out) {
    // A null value clears the handle instead of leaving the previous reference in place.
    out = v.isNull() ? nullptr : v.asObject();
}

}  // namespace engine
