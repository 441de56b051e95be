#pragma once
// The full property-list reader: an XML property list read into a map from key text to typed
// values, with nested dictionaries and arrays. Entries keep the order in which their keys first
// occur in the document (a key seen again keeps its place and takes the later value); callers read
// entries by position as well as by key.
//
//   PlistReader list;
//   if (!list.Load(body)) return engine::log::error("The advert list cannot be read: {}", list.error());
//   if (const PlistValue* name = list.find("Name")) use(*name->asString());

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class XmlElement;
}

class PlistReader;

/// One value of a property list: string, integer, real, true/false, dict or array.
struct PlistValue {
    using Array = std::vector<PlistValue>;
    using Dict = std::shared_ptr<const PlistReader>;
    std::variant<std::string, int, float, bool, Dict, Array> value;

    const std::string* asString() const { return std::get_if<std::string>(&value); }
    const int* asInt() const { return std::get_if<int>(&value); }
    const float* asFloat() const { return std::get_if<float>(&value); }
    const bool* asBool() const { return std::get_if<bool>(&value); }
    const PlistReader* asDict() const {
        const Dict* d = std::get_if<Dict>(&value);
        return d ? d->get() : nullptr;
    }
    const Array* asArray() const { return std::get_if<Array>(&value); }
};

class PlistReader {
public:
    using Entry = std::pair<std::string, PlistValue>;
    /// Dictionaries and arrays nested deeper than this are refused (a hostile document must not
    /// exhaust the stack).
    static constexpr int kMaxDepth = 64;

    PlistReader() = default;
    /// Reads `file` (the document text); check error() for a failure.
    explicit PlistReader(std::string_view file);

    /// Empties the map and fills it from the document text. On failure the map stays empty and
    /// error() says why ("Unsupported" for a value element such as date or data).
    bool Load(std::string_view file);
    const std::string& error() const { return error_; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// The value under `key`, or nullptr.
    const PlistValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    /// The entry at `position` in first-occurrence order (position < size()).
    const Entry& entry(std::size_t position) const { return entries_[position]; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    /// dict[key] = value: a new key goes last, a known key keeps its place.
    void set(std::string key, PlistValue value);
    void clear();

private:
    // Each returns false with `error` set; `depth` counts the dictionaries and arrays around.
    static bool Parse(PlistReader& dict, const std::vector<engine::XmlElement>& elements, int depth,
                      std::string& error);
    static bool ParseArray(const std::vector<engine::XmlElement>& elements, int depth, PlistValue::Array& out,
                           std::string& error);
    static bool ParseValue(const engine::XmlElement& val, int depth, PlistValue& out, std::string& error);

    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;  // key -> position in entries_
    std::string error_;
};
