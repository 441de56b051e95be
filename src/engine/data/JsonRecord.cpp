#include "engine/data/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = std::variant<std::string, int, float, bool>;

// Converts one member to the field's type, or says why it cannot.
bool convert(const Json& j, std::string*, Value& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool convert(const Json& j, int*, Value& out) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}
bool convert(const Json& j, float*, Value& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
bool convert(const Json& j, bool*, Value& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

const char* typeName(const std::string*) { return "a string"; }
const char* typeName(const int*) { return "a whole number"; }
const char* typeName(const float*) { return "a number"; }
const char* typeName(const bool*) { return "true or false"; }

}  // namespace

bool JsonRecord::read(std::string_view text, std::string& error) const {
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
    std::vector<std::pair<const Field*, Value>> values;
    for (const Field& f : fields_) {
        auto it = root.find(f.name);
        if (it == root.end()) continue;
        Value v;
        bool ok = std::visit([&](auto* target) { return convert(*it, target, v); }, f.target);
        if (!ok) {
            error = std::visit([&](auto* target) { return "\"" + f.name + "\" is not " + typeName(target); },
                               f.target);
            return false;
        }
        values.emplace_back(&f, std::move(v));
    }
    for (auto& entry : values) {
        Value& v = entry.second;  // clang 14 cannot capture a structured binding
        std::visit(
            [&](auto* target) { *target = std::get<std::remove_pointer_t<decltype(target)>>(std::move(v)); },
            entry.first->target);
    }
    return true;
}

}  // namespace engine
