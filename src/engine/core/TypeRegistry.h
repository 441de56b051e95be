#pragma once
// The registry of component types that data files can name. Each behaviour declares its scene fields
// and bindable operations in a few lines next to its class:
//
//   namespace {
//   const engine::ComponentType<HealthScript> registration("HealthScript", [](auto& t) {
//       t.field("health", &HealthScript::health)
//        .field("ragdoll", &HealthScript::ragdoll)       // a reference to an object of the same file
//        .op("Revive", &HealthScript::Revive);           // a button can bind this
//   });
//   }
//
// Field kinds: bool, int, float, std::string, Color (float RGBA or "#RRGGBB[AA]"), Color32 (0-255),
// Vec2, Vec3, enums registered with registerEnum, AngleLimits, Handle<SceneObject>,
// Handle<SomeComponent>, TemplateRef, Signal, and std::vector of any of these.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SceneObject;

/// The values a numeric scene field may take, both ends included; a file value outside refuses the
/// load with an error naming the field.
struct FieldRange {
    double min;
    double max;
};

/// A reference to a template file by its path under assets/templates ("Fixleg/BoxCollider").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

/// One value of a data file, read as the type of the field it sets. A wrong value throws an error
/// naming the file and the JSON path (the loader turns it into a refused load). The data module
/// reads its files through this interface (core knows no file format).
class FieldValue {
public:
    virtual ~FieldValue() = default;

    virtual bool asBool() const = 0;
    virtual int asInt() const = 0;
    virtual float asFloat() const = 0;
    virtual std::string asString() const = 0;
    virtual Color asColor() const = 0;
    virtual Color32 asColor32() const = 0;
    virtual Vec2 asVec2() const = 0;
    virtual Vec3 asVec3() const = 0;
    virtual AngleLimits asAngleLimits() const = 0;
    virtual int asEnum(const std::type_info& type) const = 0;
    virtual bool isNull() const = 0;
    /// The kind of the value, for readers that take more than one form (a name or a record).
    virtual bool isString() const = 0;
    virtual bool isNumber() const = 0;
    virtual bool isArray() const = 0;
    virtual bool isObject() const = 0;
    /// For an object: whether it has the member `name`.
    virtual bool has(std::string_view name) const = 0;
    virtual SceneObject* asObject() const = 0;
    /// The component of the referenced object that `matches` accepts ({"ref": path, "index": n} picks the
    /// n-th).
    virtual Component* asComponent(const char* expected, bool (*matches)(const Component*)) const = 0;
    virtual TemplateRef asTemplate() const = 0;
    virtual void bindSignal(Signal& signal) const = 0;
    virtual std::size_t size() const = 0;
    virtual std::unique_ptr<FieldValue> element(std::size_t index) const = 0;
    /// For a value that is an object of named members (a record): its member `name` (fails when
    /// absent), and the names of all its members (fails when the value is not an object).
    virtual std::unique_ptr<FieldValue> member(std::string_view name) const = 0;
    virtual std::vector<std::string> memberNames() const = 0;
    [[noreturn]] virtual void fail(std::string_view message) const = 0;
};

/// Reads a field of type T from a FieldValue.
template <class T, class = void>
struct FieldCodec;

#define LIMBFALL_SIMPLE_CODEC(Type, Reader)                                    \
    template <>                                                                \
    struct FieldCodec<Type> {                                                  \
        static void read(const FieldValue& v, Type& out) { out = v.Reader(); } \
    };
LIMBFALL_SIMPLE_CODEC(bool, asBool)
LIMBFALL_SIMPLE_CODEC(int, asInt)
LIMBFALL_SIMPLE_CODEC(float, asFloat)
LIMBFALL_SIMPLE_CODEC(std::string, asString)
LIMBFALL_SIMPLE_CODEC(Color, asColor)
LIMBFALL_SIMPLE_CODEC(Color32, asColor32)
LIMBFALL_SIMPLE_CODEC(Vec2, asVec2)
LIMBFALL_SIMPLE_CODEC(Vec3, asVec3)
LIMBFALL_SIMPLE_CODEC(AngleLimits, asAngleLimits)
LIMBFALL_SIMPLE_CODEC(TemplateRef, asTemplate)
#undef LIMBFALL_SIMPLE_CODEC

/// Reads a field that names a file under assets/ ("" or null: none) and loads it with `load`; a file
/// that cannot be used refuses the load. `kind` names it in the error ("image", "sound").
template <class Ptr, class Load>
void readAssetField(const FieldValue& v, Ptr& out, Load load, std::string_view kind) {
    std::string path = v.isNull() ? std::string() : v.asString();
    if (path.empty()) {
        out = nullptr;
        return;
    }
    out = load(path);
    if (!out) v.fail("the " + std::string(kind) + " \"" + path + "\" cannot be used");
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const FieldValue& v, E& out) { out = static_cast<E>(v.asEnum(typeid(E))); }
};

template <>
struct FieldCodec<Handle<SceneObject>> {
    // Defined out of line: SceneObject is incomplete here.
    static void read(const FieldValue& v, Handle<SceneObject>& out);
};

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const FieldValue& v, Handle<C>& out) {
        if (v.isNull()) {
            out = nullptr;
            return;
        }
        Component* c = v.asComponent(typeid(C).name(),
                                     [](const Component* x) { return dynamic_cast<const C*>(x) != nullptr; });
        out = static_cast<C*>(c);
    }
};

template <>
struct FieldCodec<Signal> {
    static void read(const FieldValue& v, Signal& out) { v.bindSignal(out); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const FieldValue& v, std::vector<T>& out) {
        std::vector<T> values(v.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            FieldCodec<T>::read(*v.element(i), values[i]);
        out = std::move(values);
    }
};

/// "2147483647 is outside 0 to 1024".
std::string outsideRangeMessage(double value, FieldRange range);

// ---- Following references ------------------------------------------------------------------------

/// The object a handle names: the object itself, or a component's object (nullptr when empty).
SceneObject* referencedObject(const Handle<SceneObject>& handle);
template <class C>
SceneObject* referencedObject(const Handle<C>& handle) {
    C* c = handle.get();
    return c ? &c->object() : nullptr;
}

/// Which fields are references (handles and lists of handles), for tools and scripts that follow
/// them.
template <class T>
struct FieldRefs {
    static constexpr bool isReference = false;
    static constexpr bool isList = false;
};
template <class T>
struct FieldRefs<Handle<T>> {
    static constexpr bool isReference = true;
    static constexpr bool isList = false;
    static std::size_t count(const Handle<T>&) { return 1; }
    static SceneObject* at(const Handle<T>& h, std::size_t) { return referencedObject(h); }
};
template <class T>
struct FieldRefs<std::vector<Handle<T>>> {
    static constexpr bool isReference = true;
    static constexpr bool isList = true;
    static std::size_t count(const std::vector<Handle<T>>& v) { return v.size(); }
    static SceneObject* at(const std::vector<Handle<T>>& v, std::size_t i) { return referencedObject(v[i]); }
};

// ---- Registry -------------------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const FieldValue&)> apply;
    // Reference fields only (a handle, or a list of handles): the number of entries (1 for a single
    // handle) and the object an entry names (nullptr for an empty one). Empty for other fields.
    bool isList = false;
    std::function<std::size_t(const Component&)> referenceCount;
    std::function<SceneObject*(const Component&, std::size_t)> referenceAt;
    bool isReference() const { return static_cast<bool>(referenceAt); }
};

struct OpInfo {
    std::string name;
    OpArg::Kind argKind = OpArg::Kind::None;  // the argument it takes
    std::function<void(Component&, const OpArg&)> call;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // empty for types data files may not create
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<std::type_index> bases;  // registered base classes whose fields and operations apply too

    // Looked up through the bases at call time, so registration order across files does not matter.
    const FieldInfo* findField(std::string_view field) const;
    const OpInfo* findOp(std::string_view op) const;
};

class TypeRegistry {
public:
    static ComponentTypeInfo& add(std::string name, std::type_index type);
    static const ComponentTypeInfo* find(std::string_view name);
    static const ComponentTypeInfo* find(const std::type_info& type);
    static const ComponentTypeInfo* find(std::type_index type);

    static void addEnum(std::type_index type, std::vector<std::pair<std::string, int>> values);
    /// The value names of a registered enum (empty when it is not registered).
    static const std::vector<std::pair<std::string, int>>* enumValues(std::type_index type);
};

/// Declares the value names of an enum for data files and text ("KICK" for TYPE_ATTACK::KICK).
template <class E>
void registerEnum(std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, int>> list;
    for (const auto& [name, value] : values)
        list.emplace_back(name, static_cast<int>(value));
    TypeRegistry::addEnum(typeid(E), std::move(list));
}

/// The registered name of an enum value, or "" (used for texts such as hit names).
template <class E>
std::string enumName(E value) {
    if (const auto* values = TypeRegistry::enumValues(typeid(E)))
        for (const auto& [name, v] : *values)
            if (v == static_cast<int>(value)) return name;
    return "";
}

namespace detail {
template <class A>
constexpr OpArg::Kind opArgKind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return OpArg::Kind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return OpArg::Kind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return OpArg::Kind::Float;
    else {
        static_assert(std::is_same_v<D, std::string>,
                      "operations take no argument, or a bool, int, float or string");
        return OpArg::Kind::String;
    }
}
template <class A>
decltype(auto) opArgValue(const OpArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else if constexpr (std::is_same_v<D, int>)
        return a.i;
    else if constexpr (std::is_same_v<D, float>)
        return a.f;
    else
        return (a.s);
}
}  // namespace detail

template <class T>
class ComponentType {
public:
    using Describe = void (*)(ComponentType<T>&);

    explicit ComponentType(const char* name, Describe describe = nullptr)
        : info_(TypeRegistry::add(name, typeid(T))) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.make = [] { return std::unique_ptr<Component>(new T()); };
        if (describe) describe(*this);
    }

    /// A scene field stored in a member of T (or of a base of T).
    template <class C, class M>
    ComponentType& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.apply = [member](Component& c, const FieldValue& v) {
            FieldCodec<M>::read(v, static_cast<T&>(c).*member);
        };
        if constexpr (FieldRefs<M>::isReference) {
            f.isList = FieldRefs<M>::isList;
            f.referenceCount = [member](const Component& c) {
                return FieldRefs<M>::count(static_cast<const T&>(c).*member);
            };
            f.referenceAt = [member](const Component& c, std::size_t i) {
                return FieldRefs<M>::at(static_cast<const T&>(c).*member, i);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A numeric scene field that only takes values inside `range`.
    template <class C, class M>
    ComponentType& field(const char* name, M C::*member, FieldRange range) {
        static_assert(std::is_base_of_v<C, T> && std::is_arithmetic_v<M>);
        FieldInfo f;
        f.name = name;
        f.apply = [member, range](Component& c, const FieldValue& v) {
            M value{};
            FieldCodec<M>::read(v, value);
            if (!(value >= range.min && value <= range.max))
                v.fail(outsideRangeMessage(static_cast<double>(value), range));
            static_cast<T&>(c).*member = value;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A scene field applied through a setter.
    template <class M>
    ComponentType& property(const char* name, void (T::*setter)(M)) {
        FieldInfo f;
        f.name = name;
        f.apply = [setter](Component& c, const FieldValue& v) {
            std::remove_cvref_t<M> value{};
            FieldCodec<std::remove_cvref_t<M>>::read(v, value);
            (static_cast<T&>(c).*setter)(value);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// An operation that bindings may call, with no argument.
    template <class C>
    ComponentType& op(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back(
            {name, OpArg::Kind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    /// An operation with one argument (bool, int, float or string).
    template <class C, class A>
    ComponentType& op(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back({name, detail::opArgKind<A>(), [fn](Component& c, const OpArg& a) {
                                 (static_cast<T&>(c).*fn)(detail::opArgValue<A>(a));
                             }});
        return *this;
    }
    /// Takes over the fields and operations already registered for a base class.
    template <class B>
    ComponentType& inherits() {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases.emplace_back(typeid(B));
        return *this;
    }

private:
    ComponentTypeInfo& info_;
};

}  // namespace engine
