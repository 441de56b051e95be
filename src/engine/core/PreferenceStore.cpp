/*
 * Keeps typed preference values in memory and tracks what has changed since the last successful
 * save. Setters and deletions record the key as dirty, and flush passes those keys to the save
 * function of the derived store. Getters check a stored value against the optional rules and fall
 * back to the caller's default when it does not fit. Loading goes around the dirty tracking.
 */
#include "engine/core/PreferenceStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit");

const PreferenceValue* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const PreferenceValue* PreferenceStore::findSound(std::string_view key) const {
    const PreferenceValue* value = find(key);
    // Without rules, or without a rule for this key, the value passes unchecked.
    if (!value || !rules_) return value;
    const PreferenceRule* rule = rules_(key);
    if (!rule) return value;
    static constexpr const char* kTypeNames[] = {"an integer", "a float", "a string"};
    // The rule's type serves as an index into both the variant and kTypeNames, so its enumerators
    // must keep the order integer, float, string.
    const auto expected = static_cast<std::size_t>(rule->type);
    if (value->index() != expected) {
        warnOnce(key, fmt::format("is {}, not {}", kTypeNames[value->index()], kTypeNames[expected]));
        return nullptr;
    }
    double number = 0;
    if (const auto* i = std::get_if<std::int32_t>(value)) {
        // A double holds every 32-bit integer and every float exactly, so one range check serves
        // both.
        number = *i;
    } else if (const auto* f = std::get_if<float>(value)) {
        number = *f;
    } else {
        // Strings have no range to check; the matching type is enough.
        return value;
    }
    if (!(number >= rule->min && number <= rule->max)) {  // NaN fails too
        warnOnce(key, fmt::format("{} is outside {} to {}", number, rule->min, rule->max));
        return nullptr;
    }
    return value;
}

void PreferenceStore::warnOnce(std::string_view key, const std::string& why) const {
    if (warned_.find(key) != warned_.end()) return;
    // Remembering the key keeps a bad value that is read every frame from flooding the log.
    warned_.emplace(key);
    log::warning("The stored value of \"{}\" {}; its default is used", key, why);
}

int PreferenceStore::getInt(std::string_view key, int def) const {
    const PreferenceValue* value = findSound(key);
    // The type is tested again because a key without a rule may hold another type; that gives the
    // default with no warning. The other getters do the same.
    const std::int32_t* i = value ? std::get_if<std::int32_t>(value) : nullptr;
    return i ? *i : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const PreferenceValue* value = findSound(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const PreferenceValue* value = findSound(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(def);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, std::int32_t{value}); }

void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void PreferenceStore::set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // The key is marked even when the new value equals the old one.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key stays in the dirty set after its value is gone, which is how flush learns of the
    // deletion.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Earlier single changes are covered by the full clear. Keys set from here on become dirty
    // again: deleteAll, then setInt("a", 3), flushes as a clear plus one change for "a".
    dirty_.clear();
    clearAll_ = true;
}

bool PreferenceStore::flush() {
    if (!hasPendingChanges()) return true;
    std::vector<Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_)
        changes.push_back({key, find(key)});
    // On failure the dirty keys and the clear flag stay, so the next flush tries the same changes
    // again.
    if (!save(clearAll_, changes)) return false;
    dirty_.clear();
    clearAll_ = false;
    return true;
}

void PreferenceStore::loadValue(std::string key, PreferenceValue value) {
    // Leaves the dirty set alone, so a value just read from storage is not written back; a
    // repeated key keeps the last value.
    values_.insert_or_assign(std::move(key), std::move(value));
}

// Drops unsaved changes too, and unlike deleteAll it leaves nothing for flush to write.
void PreferenceStore::forgetLoadedValues() {
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        std::string text;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            text = fmt::format("int {}", *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            text = fmt::format("float {}", *f);
        } else {
            // The type word and the quotes tell an integer 5 from the string "5"; quotes inside
            // the string are not escaped.
            text = fmt::format("string \"{}\"", std::get<std::string>(value));
        }
        out.emplace_back(key, std::move(text));
    }
    return out;
}

}  // namespace engine
