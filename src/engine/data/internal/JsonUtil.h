#pragma once
// Engine-internal reading of JSON data files (only engine .cpp files include this). Every value
// knows its file and JSON pointer, so an error reads "assets/scenes/Menu.json: /objects/3/name: expected a
// string".

// The declarations only: the files that read values through this interface do not compile the
// whole library; JsonUtil.cpp does.
#include <nlohmann/json_fwd.hpp>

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

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isBool() const;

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
    Document(nlohmann::json root, std::string file);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Value root() const { return Value(root_.get(), file_, ""); }
    const std::string& file() const { return *file_; }

private:
    std::unique_ptr<nlohmann::json> root_;
    std::shared_ptr<const std::string> file_;
};

/// Parses text; a syntax error throws Error naming the file and the position, a number out of
/// range or nesting deeper than kMaxJsonNesting one naming the file and the JSON pointer.
Document parse(std::string_view text, const std::string& file);
/// Reads and parses a file.
Document parseFile(const std::string& path, const std::string& displayName);
/// Parses a non-negative decimal index, or returns -1.
int parseIndex(std::string_view text);

}  // namespace engine::json
