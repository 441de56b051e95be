/*
 * Decides which values a stored key may hold. rule() tries the fixed table, then the advert
 * versions, then the composed story keys, and the first that fits wins. The pointers it returns
 * stay valid between calls, because the rules are constants or sit in a static built on first use.
 */
#include "core/SharedPreferences.h"

#include <algorithm>

namespace {

using engine::PreferenceRule;

bool allDigits(std::string_view text) {
    // all_of is true for an empty range, so without this test a bare "Boxer" would pass as a level
    // key.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The table as the store's rules, made once.
struct FixedRules {
    std::array<PreferenceRule, SharedPreferences::Keys.size()> rules{};
    FixedRules() {
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const PreferenceKey& key = SharedPreferences::Keys[i];
            auto type = key.type == PreferenceKey::Type::Int     ? PreferenceRule::Type::Int
                        : key.type == PreferenceKey::Type::Float ? PreferenceRule::Type::Float
                                                                 : PreferenceRule::Type::String;
            rules[i] = {type, key.min, key.max};
        }
    }
};

constexpr PreferenceRule kFlag{PreferenceRule::Type::Int, 0, 1};
constexpr PreferenceRule kLevelState{PreferenceRule::Type::Int, SharedPreferences::kLevelLocked,
                                     SharedPreferences::kLevelOpen};
constexpr PreferenceRule kAdVersion{PreferenceRule::Type::Float, 0, FLT_MAX};

// Story + "unlocked", story + level, story + level + "MissionA" / "MissionB" / "MissionC".
const PreferenceRule* composedRule(std::string_view key) {
    // One story can be the start of another, so a failed match goes on to the next story:
    // "PathOfNinja2unlocked" leaves "2unlocked" after "PathOfNinja", which fits nothing, then
    // "unlocked" after "PathOfNinja2".
    for (std::string_view story : SharedPreferences::StoryKeys) {
        if (!key.starts_with(story)) continue;
        std::string_view rest = key.substr(story.size());
        if (rest == "unlocked") return &kFlag;
        if (allDigits(rest)) return &kLevelState;
        // 8 is the length of "MissionA", and at least one digit must precede it: "Boxer3MissionB"
        // splits into "3" and "MissionB".
        if (rest.size() > 8 && allDigits(rest.substr(0, rest.size() - 8))) {
            std::string_view mission = rest.substr(rest.size() - 8);
            if (mission == "MissionA" || mission == "MissionB" || mission == "MissionC") return &kFlag;
        }
    }
    return nullptr;
}

}  // namespace

const PreferenceRule* SharedPreferences::rule(std::string_view key) {
    static const FixedRules fixed;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i].name == key) return &fixed.rules[i];
    if (key.starts_with(adVersion) && allDigits(key.substr(adVersion.size()))) return &kAdVersion;
    return composedRule(key);
}
