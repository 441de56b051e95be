#pragma once
// The preference store: everything the game remembers between runs. One flat, case-sensitive
// namespace of keys, each holding a 32-bit integer, a 32-bit float or a string. Reads take a default;
// writes are visible to every later read at once and reach the disk on `flush`, which commits all
// changes since the last flush together or not at all. Used from the main thread only.
//
// This class keeps the values in memory; a subclass decides where `flush` puts them
// (MemoryPreferenceStore for tests and the engine's start, the data module's SqlitePreferenceStore
// for the game).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// A stored value; the alternative is the key's type.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// What the game allows under a key: its type and, for a number, the closed range of sound values.
struct PreferenceRule {
    enum class Type { Int, Float, String };
    Type type;
    double min = -1e300;
    double max = 1e300;
};
/// The rule of a key, or nullptr for a key without one (the game's table, installed at start-up).
using PreferenceRules = const PreferenceRule* (*)(std::string_view key);

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The integer under `key`, or `def` when the key is missing or holds another type.
    int getInt(std::string_view key, int def = 0) const;
    /// The float under `key`, or `def` when the key is missing or holds another type.
    float getFloat(std::string_view key, float def = 0.0f) const;
    /// The string under `key`, or `def` when the key is missing or holds another type.
    std::string getString(std::string_view key, std::string_view def = "") const;

    /// Checks every read against the rules from now on: a stored value of another type than its
    /// rule's, or a number outside its range (NaN included), reads as the reader's default, with
    /// one warning per key in a run. Without rules (tests of the store itself) nothing is checked.
    void setRules(PreferenceRules rules) { rules_ = rules; }

    /// Writes replace whatever the key held, of any type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type (written or loaded, flushed or not).
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Commits every write and deletion since the last successful flush in one transaction.
    /// On failure logs an error, keeps the changes pending (a later flush retries) and returns false.
    bool flush();

    /// Keys with changes that no flush has committed yet (deleteAll counts as one).
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    /// Every key with its value as text ("int 5", "float 1.5", "string \"Cowboy\""), sorted by key;
    /// for debug dumps.
    std::vector<std::pair<std::string, std::string>> entries() const;

protected:
    PreferenceStore() = default;

    /// One pending change: the key's new value, or nullptr when the key was deleted.
    struct Change {
        std::string_view key;
        const PreferenceValue* value;
    };

    /// Stores the changes durably, all or nothing. `clearFirst`: remove every stored key before
    /// applying them. Returns false (after logging why) when nothing was stored.
    virtual bool save(bool clearFirst, const std::vector<Change>& changes) = 0;

    /// Puts a value read from storage in memory without marking it changed.
    void loadValue(std::string key, PreferenceValue value);
    /// Forgets every value and change (a load that failed halfway, before another is tried).
    void forgetLoadedValues();

private:
    void set(std::string_view key, PreferenceValue value);
    const PreferenceValue* find(std::string_view key) const;
    /// The value under `key` when it passes its rule (or has none); nullptr otherwise.
    const PreferenceValue* findSound(std::string_view key) const;
    void warnOnce(std::string_view key, const std::string& why) const;

    PreferenceRules rules_ = nullptr;
    mutable std::set<std::string, std::less<>> warned_;  // keys already warned about in this run

    std::map<std::string, PreferenceValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last flush
    bool clearAll_ = false;                     // deleteAll since the last flush
};

}  // namespace engine
