/*
 * Converts a JSON value into the typed value a component field asks for, and throws through fail()
 * with the file and JSON pointer when the shape, range or reference does not fit. Nested reads go
 * through child values, so an error points at the exact element rather than at the whole field.
 * Object, component and template references are resolved by the load context, while enumeration
 * names, component types and operations come from TypeRegistry. The context is held by pointer, so
 * it must outlive this value and the children made from it.
 */
#include "engine/data/internal/JsonFieldValue.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <cstdint>

namespace engine {

namespace {

// Accepts both letter cases. The -1 for other characters lets the caller tell a bad digit from a
// real 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool parseHexColor(const std::string& text, Color32& out) {
    // Both lengths leave an even number of digits after the '#', so text[i + 1] in the loop stays
    // inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts opaque and keeps that value when only six digits are given.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, ch = 0; i < text.size(); i += 2, ++ch) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, so "#FF8000" becomes 255, 128,
        // 0 with alpha 255.
        channels[ch] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::unique_ptr<FieldValue> JsonFieldValue::element(std::size_t index) const {
    return std::make_unique<JsonFieldValue>(value_.at(index), *context_);
}

std::unique_ptr<FieldValue> JsonFieldValue::member(std::string_view name) const {
    return std::make_unique<JsonFieldValue>(value_.member(name), *context_);
}

// The names come in the order of nlohmann's default object, which is sorted by key and not the
// order in the file.
std::vector<std::string> JsonFieldValue::memberNames() const {
    value_.expectObject();
    std::vector<std::string> names;
    for (const auto& [name, value] : value_.members())
        names.push_back(name);
    return names;
}

// A string is read as 8-bit hex and then converted. Anything else must be an array, because size()
// throws for other kinds.
Color JsonFieldValue::asColor() const {
    if (value_.isString()) {
        Color32 c;
        if (!parseHexColor(value_.asString(), c)) fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c.toColor();
    }
    std::size_t n = value_.size();
    if (n != 3 && n != 4) fail("expected a colour [r, g, b] or [r, g, b, a] with channels 0 to 1");
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < n; ++i) {
        ch[i] = value_.at(i).asFloat();
        // Fails on the element and not on the whole value, so the pointer in the message ends with
        // the channel's index.
        if (ch[i] < 0.0f || ch[i] > 1.0f) value_.at(i).fail("colour channels go from 0 to 1");
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

Color32 JsonFieldValue::asColor32() const {
    if (value_.isString()) {
        Color32 c;
        if (!parseHexColor(value_.asString(), c)) fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    std::size_t n = value_.size();
    if (n != 3 && n != 4) fail("expected a colour [r, g, b] or [r, g, b, a] with channels 0 to 255");
    // Unlike asColor, the array form holds whole numbers here, and a missing fourth channel means
    // 255.
    int ch[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < n; ++i) {
        ch[i] = value_.at(i).asInt();
        if (ch[i] < 0 || ch[i] > 255) value_.at(i).fail("colour channels go from 0 to 255");
    }
    // The range check above has already run, so narrowing to eight bits loses nothing.
    auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    return {b(ch[0]), b(ch[1]), b(ch[2]), b(ch[3])};
}

Vec2 JsonFieldValue::asVec2() const {
    if (value_.size() != 2) fail("expected [x, y]");
    return {value_.at(0).asFloat(), value_.at(1).asFloat()};
}

Vec3 JsonFieldValue::asVec3() const {
    std::size_t n = value_.size();
    if (n != 2 && n != 3) fail("expected [x, y] or [x, y, z]");
    // Two elements leave z at 0, so [3, 4] reads as (3, 4, 0).
    return {value_.at(0).asFloat(), value_.at(1).asFloat(), n == 3 ? value_.at(2).asFloat() : 0.0f};
}

// Takes either [min, max] or {"min": ..., "max": ...}. Any other kind of value fails in member(),
// which requires an object.
AngleLimits JsonFieldValue::asAngleLimits() const {
    if (value_.isArray()) {
        if (value_.size() != 2) fail("expected [min, max] in degrees");
        return {value_.at(0).asFloat(), value_.at(1).asFloat()};
    }
    return {value_.member("min").asFloat(), value_.member("max").asFloat()};
}

int JsonFieldValue::asEnum(const std::type_info& type) const {
    const auto* values = TypeRegistry::enumValues(type);
    if (!values) fail("this enumeration has no registered value names");
    // A number has to equal one of the registered values; it is not simply cast to the
    // enumeration.
    if (value_.isNumber()) {
        int v = value_.asInt();
        for (const auto& [name, value] : *values)
            if (value == v) return v;
        fail("not a value of the enumeration");
    }
    std::string name = value_.asString();
    for (const auto& [n, value] : *values)
        if (n == name) return value;
    // Collects the registered names for the message, with a comma only between them, as in "A, B,
    // C".
    std::string known;
    for (const auto& [n, value] : *values)
        known += (known.empty() ? "" : ", ") + n;
    fail("unknown value \"" + name + "\" (known: " + known + ")");
}

// A reference is either a plain path string or an object whose "ref" member holds the path. The
// result is not null, since an unresolved path throws.
SceneObject* JsonFieldValue::asObject() const {
    std::string path = value_.isObject() ? value_.member("ref").asString() : value_.asString();
    SceneObject* object = context_->resolveObject(path);
    if (!object) fail("no object \"" + path + "\" in this file");
    return object;
}

// The string form picks the first matching component; the object form may add "index" to pick a
// later one.
Component* JsonFieldValue::asComponent(const char* expected, bool (*matches)(const Component*)) const {
    std::string path;
    int index = 0;
    if (value_.isObject()) {
        path = value_.member("ref").asString();
        if (value_.has("index")) index = value_.member("index").asInt();
    } else {
        path = value_.asString();
    }
    SceneObject* object = context_->resolveObject(path);
    if (!object) fail("no object \"" + path + "\" in this file");
    // Counts only the components that match, because seen++ runs after matches() succeeds. With
    // index 1 the first match is passed over and the second returned, whatever other components
    // lie between them.
    int seen = 0;
    for (const auto& c : object->components())
        if (matches(c.get()) && seen++ == index) return c.get();
    (void)expected;
    fail("object \"" + path + "\" has no component of the type this field needs");
}

TemplateRef JsonFieldValue::asTemplate() const {
    std::string path = value_.asString();
    // An empty path means no template, so it is accepted before the existence check could reject
    // it.
    if (path.empty()) return {};
    if (!context_->templateExists(path)) fail("no template \"" + path + "\"");
    return {path};
}

// [{"target": "Canvas/Pause", "component": "GUIManager", "op": "Pause", "arg": 1}, ...]
void JsonFieldValue::bindSignal(Signal& signal) const {
    // Entries are bound one by one in array order, each only after its target, component,
    // operation and argument have been resolved.
    for (const json::Value& b : value_.elements()) {
        std::string path = b.member("target").asString();
        SceneObject* object = context_->resolveObject(path);
        if (!object) b.member("target").fail("no object \"" + path + "\" in this file");
        std::string typeName = b.member("component").asString();
        const ComponentTypeInfo* info = TypeRegistry::find(typeName);
        if (!info) b.member("component").fail("unknown component type \"" + typeName + "\"");
        Component* target = nullptr;
        for (const auto& c : object->components()) {
            const Component& each = *c;
            const ComponentTypeInfo* ci = TypeRegistry::find(typeid(each));
            // Compares registry entries rather than names. The first component on the object whose
            // own type has the requested entry becomes the target.
            if (ci == info) {
                target = c.get();
                break;
            }
        }
        if (!target) b.member("component").fail("object \"" + path + "\" has no " + typeName);
        std::string opName = b.member("op").asString();
        const OpInfo* op = info->findOp(opName);
        if (!op) b.member("op").fail(typeName + " has no operation \"" + opName + "\"");
        OpArg arg;
        if (b.has("arg")) {
            json::Value a = b.member("arg");
            switch (op->argKind) {
                case OpArg::Kind::None:
                    // fail() throws and does not return, so this case cannot run on into the next
                    // one.
                    a.fail(opName + " takes no argument");
                case OpArg::Kind::Bool:
                    arg = OpArg::ofBool(a.asBool());
                    break;
                case OpArg::Kind::Int:
                    arg = OpArg::ofInt(a.asInt());
                    break;
                case OpArg::Kind::Float:
                    arg = OpArg::ofFloat(a.asFloat());
                    break;
                case OpArg::Kind::String:
                    arg = OpArg::ofString(a.asString());
                    break;
            }
        } else if (op->argKind != OpArg::Kind::None && op->argKind != OpArg::Kind::Float) {
            // Only None and Float operations may leave "arg" out; they are bound with the default
            // OpArg made above.
            b.fail(opName + " needs an \"arg\"");
        }
        signal.bind(target, op, std::move(arg));
    }
}

}  // namespace engine
