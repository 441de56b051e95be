/*
 * Parses JSON text into a tree and hands out light values that remember their file and JSON
 * pointer. parseFile reads the bytes and passes them to parse, whose event handler builds the tree
 * and stops at the first failure; the Document then owns the result. Values reached from its root
 * point into that tree instead of copying it, so the Document must outlive them. Typed reads check
 * the stored kind and range first, and a mismatch ends in Value::fail, which throws Error.
 */
#include "engine/data/internal/JsonUtil.h"

#include "engine/core/Limits.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::json {

namespace {

// Escapes a member name for a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string escapePointer(std::string_view name) {
    // Escaping in a single pass keeps the "~" it adds from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const char* kindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        // Signed, unsigned and floating-point numbers are separate kinds in the library but read
        // the same to the user.
        default:
            return "a number";
    }
}

}  // namespace

// The tree sits on the heap so that its address stays the same when the Document moves, which
// keeps the node pointers in existing values valid. The file name is shared with each value.
Document::Document(nlohmann::json root, std::string file)
    : root_(std::make_unique<nlohmann::json>(std::move(root))),
      file_(std::make_shared<const std::string>(std::move(file))) {}
// The destructor and moves are defined here because the header only forward-declares the JSON
// type, and unique_ptr needs the complete type to delete it.
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Value::isNull() const { return node_->is_null(); }
bool Value::isObject() const { return node_->is_object(); }
bool Value::isArray() const { return node_->is_array(); }
bool Value::isString() const { return node_->is_string(); }
bool Value::isNumber() const { return node_->is_number(); }
bool Value::isBool() const { return node_->is_boolean(); }

void Value::fail(std::string_view message) const {
    // The root's pointer is empty and is printed as "/", so the message still has a place between
    // the file and the text.
    throw Error(*file_ + ": " + (pointer_.empty() ? std::string("/") : pointer_) + ": " +
                std::string(message));
}

void Value::expectObject() const {
    if (!node_->is_object()) fail(std::string("expected an object, found ") + kindName(*node_));
}

// Gives false for a value that is not an object instead of throwing. A member set to null counts
// as present.
bool Value::has(std::string_view name) const {
    return node_->is_object() && node_->find(name) != node_->end();
}

Value Value::member(std::string_view name) const {
    expectObject();
    auto it = node_->find(name);
    if (it == node_->end()) fail("missing \"" + std::string(name) + "\"");
    // The child's pointer extends the parent's, so a value at "/objects/3" gives "/objects/3/name"
    // for its member "name".
    return Value(&*it, file_, pointer_ + "/" + escapePointer(name));
}

std::vector<Value> Value::elements() const {
    if (!node_->is_array()) fail(std::string("expected an array, found ") + kindName(*node_));
    std::vector<Value> out;
    out.reserve(node_->size());
    for (std::size_t i = 0; i < node_->size(); ++i)
        out.emplace_back(&(*node_)[i], file_, pointer_ + "/" + std::to_string(i));
    return out;
}

// Members come sorted by key, the order in which the library's default object stores them.
std::vector<std::pair<std::string, Value>> Value::members() const {
    expectObject();
    std::vector<std::pair<std::string, Value>> out;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        out.emplace_back(it.key(), Value(&it.value(), file_, pointer_ + "/" + escapePointer(it.key())));
    return out;
}

// Arrays only: an object or a string throws here, which callers use as their check that the value
// is an array.
std::size_t Value::size() const {
    if (!node_->is_array()) fail(std::string("expected an array, found ") + kindName(*node_));
    return node_->size();
}

Value Value::at(std::size_t index) const {
    if (!node_->is_array()) fail(std::string("expected an array, found ") + kindName(*node_));
    if (index >= node_->size()) fail("too few elements");
    return Value(&(*node_)[index], file_, pointer_ + "/" + std::to_string(index));
}

std::string Value::asString() const {
    if (!node_->is_string()) fail(std::string("expected a string, found ") + kindName(*node_));
    return node_->get<std::string>();
}

bool Value::asBool() const {
    if (!node_->is_boolean()) fail(std::string("expected true or false, found ") + kindName(*node_));
    return node_->get<bool>();
}

int Value::asInt() const {
    if (node_->is_number_integer()) {
        // is_number_integer() is true for unsigned numbers too, so they are compared as unsigned
        // first. Read as signed, a value above the 64-bit signed maximum would turn negative and
        // could slip through the range check.
        if (node_->is_number_unsigned()) {
            auto v = node_->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) fail("number out of range");
            return static_cast<int>(v);
        }
        auto v = node_->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            fail("number out of range");
        return static_cast<int>(v);
    }
    if (node_->is_number_float()) {
        double d = node_->get<double>();
        // Accepts whole numbers written as floats, so 3.0 and 1e3 read as 3 and 1000 while 2.5
        // fails. The bound is checked before the cast because converting a double outside int's
        // range is undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0)
            return static_cast<int>(d);
        fail("expected a whole number");
    }
    fail(std::string("expected a whole number, found ") + kindName(*node_));
}

float Value::asFloat() const {
    if (!node_->is_number()) fail(std::string("expected a number, found ") + kindName(*node_));
    double d = node_->get<double>();
    // Checked while still a double: 1e39 fits a double but not a float, and converting it would be
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail("number out of range");
    return static_cast<float>(d);
}

namespace {

// Builds the document from the reader's events, knowing at every moment the JSON pointer of the
// value being read, so a number out of range or nesting beyond the limit is reported where it is,
// and the depth never exceeds kMaxJsonNesting (what later walks the tree can rely on).
class TreeBuilder {
public:
    using Json = nlohmann::json;

    // Keeps a reference to the name, so the string must outlive the builder; parse() holds both
    // for the whole read.
    explicit TreeBuilder(const std::string& file) : file_(file) {}

    // The reader calls these handlers in document order. Returning true continues the parse and
    // false stops it.
    bool null() { return place(Json()); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return place(Json(value)); }
    bool string(Json::string_t& value) { return place(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t& name) {
        // The key waits in the innermost open object until slotForNext uses it for the value that
        // follows.
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {  // a number beyond what a double holds, such as 1e400
            return fail("the number " + token + " is out of range");
        }
        error_ = file_ + ": not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    Json& root() { return root_; }
    const std::string& error() const { return error_; }

private:
    // The node pointers aim into the tree being built. They stay valid because a parent array gets
    // no new element while one of its children is still open, so its storage does not move.
    struct Open {
        Json* node;       // an object or an array being filled
        std::string key;  // the member whose value comes next (objects)
    };

    // Finds where the next value belongs: the root, a fresh element at the end of an array, or the
    // member named by the last key.
    Json* slotForNext() {
        if (open_.empty()) return &root_;
        Open& top = open_.back();
        if (top.node->is_array()) {
            top.node->push_back(Json());
            return &top.node->back();
        }
        return &(*top.node)[top.key];  // a repeated name keeps its last value
    }
    bool place(Json&& value) {
        *slotForNext() = std::move(value);
        return true;
    }
    bool open(Json&& container) {
        // Runs before a slot is made, because pointer() counts the elements already present and
        // would name the wrong index once the new one was added.
        if (open_.size() >= kMaxJsonNesting)
            return fail("nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        Json* slot = slotForNext();
        *slot = std::move(container);
        open_.push_back({slot, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // The pointer of the value being read: each open container and the place in it.
    std::string pointer() const {
        // For [1, [2, x the outer array has size 2 and already holds the inner one, giving index
        // 1; the inner array has size 1, giving index 1 for x. The result is "/1/1".
        std::string out;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Open& o = open_[i];
            // An outer array already holds the container being filled as its last element.
            std::size_t index = o.node->size() - (i + 1 < open_.size() ? 1 : 0);
            out += '/';
            out += o.node->is_array() ? std::to_string(index) : escapePointer(o.key);
        }
        return out.empty() ? "/" : out;
    }
    bool fail(const std::string& message) {
        error_ = file_ + ": " + pointer() + ": " + message;
        return false;
    }

    const std::string& file_;
    Json root_;
    std::vector<Open> open_;
    std::string error_;
};

}  // namespace

Document parse(std::string_view text, const std::string& file) {
    TreeBuilder builder(file);
    bool ok = false;
    try {
        // Returns false when a handler stopped the parse or the syntax was wrong; the builder has
        // then already written its message.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // the reader's own failures, such as running out of memory
        throw Error(file + ": cannot be read (" + e.what() + ")");
    }
    if (!ok) throw Error(builder.error().empty() ? file + ": not valid JSON" : builder.error());
    // The tree owns its strings, so the text may go away once this returns.
    return Document(std::move(builder.root()), file);
}

Document parseFile(const std::string& path, const std::string& displayName) {
    // Binary mode keeps line endings untouched, so the byte position in a syntax error matches the
    // file on disk. Errors show displayName, not the path opened here.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(displayName + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), displayName);
}

int parseIndex(std::string_view text) {
    int value = -1;
    // Nine digits at most, so the largest result is 999999999, which fits an int.
    if (text.empty() || text.size() > 9) return -1;
    // from_chars stops at the first character that is not a digit, so "12a" is caught by comparing
    // the end pointer. It also accepts a minus sign, hence the test for negative values.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

}  // namespace engine::json
