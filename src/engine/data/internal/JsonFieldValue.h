#pragma once
// The field values of scene and template files: a JSON value read as the type of the component
// field it sets (see FieldValue in TypeRegistry.h), with references resolved inside the file being
// loaded. Private to the data module.

#include "engine/core/TypeRegistry.h"
#include "engine/data/internal/JsonUtil.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a field reader needs from the file being loaded.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object a reference path names inside the same file, or nullptr.
    virtual SceneObject* resolveObject(std::string_view path) const = 0;
    virtual bool templateExists(std::string_view path) const = 0;
};

class JsonFieldValue final : public FieldValue {
public:
    JsonFieldValue(const json::Value& value, const LoadContext& context)
        : value_(value), context_(&context) {}

    bool asBool() const override { return value_.asBool(); }
    int asInt() const override { return value_.asInt(); }
    float asFloat() const override { return value_.asFloat(); }
    std::string asString() const override { return value_.asString(); }
    Color asColor() const override;
    Color32 asColor32() const override;
    Vec2 asVec2() const override;
    Vec3 asVec3() const override;
    AngleLimits asAngleLimits() const override;
    int asEnum(const std::type_info& type) const override;
    bool isNull() const override { return value_.isNull(); }
    bool isString() const override { return value_.isString(); }
    bool isNumber() const override { return value_.isNumber(); }
    bool isArray() const override { return value_.isArray(); }
    bool isObject() const override { return value_.isObject(); }
    bool has(std::string_view name) const override { return value_.has(name); }
    SceneObject* asObject() const override;
    Component* asComponent(const char* expected, bool (*matches)(const Component*)) const override;
    TemplateRef asTemplate() const override;
    void bindSignal(Signal& signal) const override;
    std::size_t size() const override { return value_.size(); }
    std::unique_ptr<FieldValue> element(std::size_t index) const override;
    std::unique_ptr<FieldValue> member(std::string_view name) const override;
    std::vector<std::string> memberNames() const override;
    [[noreturn]] void fail(std::string_view message) const override { value_.fail(message); }

private:
    json::Value value_;
    const LoadContext* context_;
};

}  // namespace engine
