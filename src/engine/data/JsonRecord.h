#pragma once
// Fills a plain record from a JSON object by field name, for replies of web services:
//
//   IPData data;
//   std::string error;
//   bool ok = engine::JsonRecord().field("status", data.status).field("countryCode", data.countryCode)
//                 .read(body, error);
//
// A member may also be a list of records, each read the same way:
//
//   record.list("entries", page.entries, kMaxEntries, [](engine::JsonRecord& r, Entry& e) {
//       r.field("name", e.name).field("value", e.value);
//   });
//
// Members the record does not name are ignored and fields the text does not hold keep their
// values. Text that is not a JSON object, a member of the wrong type, or a list longer than its
// limit fails the whole read and leaves every field (and list) as it was.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JsonRecord {
public:
    JsonRecord& field(std::string_view name, std::string& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, int& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, std::int64_t& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, float& out) { return add(name, &out); }
    JsonRecord& field(std::string_view name, bool& out) { return add(name, &out); }

    /// A member holding an array of objects, at most `maxCount` of them; `describe` names the fields
    /// of one element. The list is replaced as a whole when the read succeeds.
    template <class T, class Describe>
    JsonRecord& list(std::string_view name, std::vector<T>& out, std::size_t maxCount, Describe describe) {
        auto staged = std::make_shared<std::vector<T>>();
        ListTarget target;
        target.maxCount = maxCount;
        target.resize = [staged](std::size_t count) { staged->assign(count, T{}); };
        target.describe = [staged, describe](JsonRecord& r, std::size_t i) { describe(r, (*staged)[i]); };
        target.commit = [staged, &out] { out = std::move(*staged); };
        return add(name, std::move(target));
    }

    /// Fills the fields from `text`; false with `error` set when it cannot.
    bool read(std::string_view text, std::string& error) const;

private:
    struct ListTarget {
        std::size_t maxCount = 0;
        std::function<void(std::size_t count)> resize;                 // stages `count` empty elements
        std::function<void(JsonRecord&, std::size_t index)> describe;  // names element `index`'s fields
        std::function<void()> commit;                                  // hands the staged list over
    };
    using Target = std::variant<std::string*, int*, std::int64_t*, float*, bool*, ListTarget>;
    JsonRecord& add(std::string_view name, Target target) {
        fields_.push_back({std::string(name), std::move(target)});
        return *this;
    }
    // Reads one already parsed object (a nlohmann::json); the staged values are committed by `commit`.
    bool readObject(const void* object, std::vector<std::function<void()>>& commits,
                    std::string& error) const;

    struct Field {
        std::string name;
        Target target;
    };
    std::vector<Field> fields_;
};

}  // namespace engine
