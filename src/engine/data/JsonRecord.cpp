/*
 * Reads JSON text into fields bound by the caller, in two phases so that a failure changes none of
 * them. read parses the text and calls readObject, which converts each named member to its field's
 * type and queues a write for it; the queue runs only when every member was accepted. Lists
 * recurse: a JsonRecord per element fills a staged vector, and one queued commit hands that vector
 * over. The bound variables must still exist when read is called.
 */
#include "engine/data/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;

// Converts one member to the field's type; false when it has another type or does not fit.
bool convert(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool convert(const Json& j, std::int64_t& out) {
    // A number written as 1.0 is stored as a float and refused here, although it is whole.
    if (!j.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives here and
    // is refused instead of wrapping to a negative value.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    out = j.get<std::int64_t>();
    return true;
}
// Reading through 64 bits lets 3000000000 be refused rather than cut down to fit.
bool convert(const Json& j, int& out) {
    std::int64_t wide = 0;
    if (!convert(j, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}
bool convert(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
bool convert(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// The pointer only selects the overload by field type; it is not read.
const char* typeName(const std::string*) { return "a string"; }
const char* typeName(const int*) { return "a whole number"; }
const char* typeName(const std::int64_t*) { return "a whole number"; }
const char* typeName(const float*) { return "a number"; }
const char* typeName(const bool*) { return "true or false"; }

}  // namespace

// `object` must point to a Json; the void pointer keeps the JSON library out of the header. After
// a failure `commits` may already hold some writes, which the caller has to drop.
bool JsonRecord::readObject(const void* object, std::vector<std::function<void()>>& commits,
                            std::string& error) const {
    const Json& root = *static_cast<const Json*>(object);
    for (const Field& f : fields_) {
        auto it = root.find(f.name);
        // Only an absent member is skipped; one that is present but null fails as a wrong type.
        if (it == root.end()) continue;
        const Json& member = *it;
        if (const auto* list = std::get_if<ListTarget>(&f.target)) {
            if (!member.is_array()) {
                error = "\"" + f.name + "\" is not a list";
                return false;
            }
            // Tested before resize, so an overlong list stages nothing.
            if (member.size() > list->maxCount) {
                error = "\"" + f.name + "\" holds more than " + std::to_string(list->maxCount) + " entries";
                return false;
            }
            list->resize(member.size());
            for (std::size_t i = 0; i < member.size(); ++i) {
                const std::string where = f.name + "[" + std::to_string(i) + "]";
                if (!member[i].is_object()) {
                    error = "\"" + where + "\" is not an object";
                    return false;
                }
                JsonRecord element;
                // Binds the element's fields to slot i of the staged vector, so resize must come
                // first and the slots must not move until the writes below have run.
                list->describe(element, i);
                std::vector<std::function<void()>> staged;
                if (!element.readObject(&member[i], staged, error)) {
                    // Nested failures gain their position, as in: entries[2]: "value" is not a
                    // whole number.
                    error = where + ": " + error;
                    return false;
                }
                for (auto& write : staged)
                    write();  // into the staged list, not yet the caller's
            }
            commits.push_back(list->commit);
            continue;
        }
        bool ok = std::visit(
            [&](const auto& target) {
                using Target = std::decay_t<decltype(target)>;
                if constexpr (std::is_pointer_v<Target>) {
                    std::remove_pointer_t<Target> value{};
                    if (!convert(member, value)) {
                        error = "\"" + f.name + "\" is not " + typeName(target);
                        return false;
                    }
                    // The converted value travels inside the queued write; mutable allows it to be
                    // moved out when the write runs.
                    commits.push_back(
                        [target, value = std::move(value)]() mutable { *target = std::move(value); });
                    return true;
                } else {
                    return false;  // lists are handled above
                }
            },
            f.target);
        if (!ok) return false;
    }
    return true;
}

bool JsonRecord::read(std::string_view text, std::string& error) const {
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the text is not a JSON object";
        return false;
    }
    // Every member is checked before any field changes, so a failed read leaves the record alone.
    std::vector<std::function<void()>> commits;
    if (!readObject(&root, commits, error)) return false;
    for (auto& write : commits)
        write();
    return true;
}

}  // namespace engine
