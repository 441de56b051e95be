#pragma once
// A value of a data document made in code: null, a boolean, a number, a string, an array or an
// object whose members keep the order they were set in. Game code composes scene documents with it
// (a story level built from its table) and hands them to the scene loader, which reads them exactly
// as it reads a file.
//
//   engine::DataNode enemy = engine::DataNode::object();
//   enemy.set("template", "enemies/Ninja").set("position", engine::DataNode::array({8.0f, -20.0f}));

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DataNode {
public:
    using Array = std::vector<DataNode>;
    using Members = std::vector<std::pair<std::string, DataNode>>;

    DataNode() = default;  // null
    DataNode(bool value) : value_(value) {}
    DataNode(int value) : value_(static_cast<double>(value)) {}
    DataNode(float value) : value_(static_cast<double>(value)) {}
    DataNode(double value) : value_(value) {}
    DataNode(const char* value) : value_(std::string(value)) {}
    DataNode(std::string value) : value_(std::move(value)) {}
    DataNode(std::string_view value) : value_(std::string(value)) {}

    static DataNode array(std::initializer_list<DataNode> elements = {});
    static DataNode object();

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Members>(value_); }

    /// Sets a member of an object (replacing one of the same name); the value becomes an object if
    /// it was null.
    DataNode& set(std::string_view name, DataNode value);
    /// Appends an element to an array; the value becomes an array if it was null.
    DataNode& push(DataNode value);
    /// The member `name` of an object, made (null) when it is not there yet. The reference lasts
    /// until the next member is added to this object.
    DataNode& at(std::string_view name);
    /// The number of elements or members.
    std::size_t size() const;

    const std::variant<std::monostate, bool, double, std::string, Array, Members>& value() const {
        return value_;
    }

private:
    std::variant<std::monostate, bool, double, std::string, Array, Members> value_;
};

}  // namespace engine
