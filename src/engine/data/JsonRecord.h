#pragma once
// Fills a plain record from a JSON object by field name, for replies of web services:
//
//   IPData data;
//   std::string error;
//   bool ok = engine::JsonRecord().field("status", data.status).field("countryCode", data.countryCode)
//                 .read(body, error);
//
// Members the record does not name are ignored and fields the text does not hold keep their
// values. Text that is not a JSON object, or a member of the wrong type, fails the whole read and
// leaves every field as it was.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JsonRecord {
public:
    JsonRecord& field(std::string_view name, std::string& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, int& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, float& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, bool& out) { return add(name, &out); }

    /// Fills the fields from `text`; false with `error` set when it cannot.
    bool read(std::string_view text, std::string& error) const;

private:
    using Target = std::variant<std::string*, int*, float*, bool*>;
    JsonRecord& add(std::string_view name, Target target) {
        fields_.push_back({std::string(name), target});
        return *this;
    }
    struct Field {
        std::string name;
        Target target;
    };
    std::vector<Field> fields_;
};

}  // namespace engine
