#pragma once
// Engine-internal reading of JSON data files (only engine .cpp files include this). Every value
// knows its file and JSON pointer, so an error reads "assets/scenes/Menu.json: /objects/3/name: expected a
// string".

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    Value(const nlohmann::json* node, std::shared_ptr<const std::string> file, std::string pointer)
        : node_(node), file_(std::move(file)), pointer_(std::move(pointer)) {}

    [[noreturn]] void fail(std::string_view message) const;
    const nlohmann::json& raw() const { return *node_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& file() const { return *file_; }

    bool isNull() const { return node_->is_null(); }
    bool isObject() const { return node_->is_object(); }
    bool isArray() const { return node_->is_array(); }
    bool isString() const { return node_->is_string(); }
    bool isNumber() const { return node_->is_number(); }
    bool isBool() const { return node_->is_boolean(); }

    void expectObject() const;
    bool has(std::string_view name) const;
    /// A member that must be there.
    Value member(std::string_view name) const;
    std::vector<Value> elements() const;
    std::vector<std::pair<std::string, Value>> members() const;
    std::size_t size() const;
    Value at(std::size_t index) const;

    std::string asString() const;
    bool asBool() const;
    /// Whole numbers only, within the 32-bit range.
    int asInt() const;
    float asFloat() const;

private:
    const nlohmann::json* node_;
    std::shared_ptr<const std::string> file_;
    std::string pointer_;
};

class Document {
public:
    Document(nlohmann::json root, std::string file)
        : root_(std::make_unique<nlohmann::json>(std::move(root))),
          file_(std::make_shared<const std::string>(std::move(file))) {}
    Value root() const { return Value(root_.get(), file_, ""); }
    const std::string& file() const { return *file_; }

private:
    std::unique_ptr<nlohmann::json> root_;
    std::shared_ptr<const std::string> file_;
};

/// Parses text; a syntax error throws Error naming the file and the position.
Document parse(std::string_view text, const std::string& file);
/// Reads and parses a file.
Document parseFile(const std::string& path, const std::string& displayName);
/// Parses a non-negative decimal index, or returns -1.
int parseIndex(std::string_view text);

}  // namespace engine::json
