#pragma once
// The game's preference store: an SQLite file (normally "prefs.db" in the data folder), read whole
// at open and written by `flush` in one transaction, in WAL mode with full sync, so a flush that
// returned true survives a crash or a kill.
//
// A file that cannot be opened, is not a database or fails the integrity check is moved aside as
// "<name>.broken-<UTC time>" (with its -wal and -shm) and an empty store takes its place, so the game
// always starts. When no file can be used at all (for example it is locked by another running copy),
// the store keeps values in memory only, never overwrites the file, and every flush fails.

#include "engine/core/PreferenceStore.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    /// Opens or creates the store at `path` (creating its folder) and loads every value.
    explicit SqlitePreferenceStore(std::string path);
    /// Flushes pending changes, so a clean exit keeps them too.
    ~SqlitePreferenceStore() override;

    const std::string& path() const { return path_; }
    /// False when no file could be used and values live in memory only.
    bool isOpen() const { return db_ != nullptr; }
    /// Where a damaged file was moved at open; empty when nothing was moved.
    const std::string& movedAsidePath() const { return movedAside_; }

    /// Row kinds in the file's `kind` column.
    static constexpr int kKindInt = 1;
    static constexpr int kKindFloat = 2;
    static constexpr int kKindString = 3;

protected:
    bool save(bool clearFirst, const std::vector<Change>& changes) override;

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult open(std::string& reason);
    OpenResult loadAll(std::string& reason);
    void close();
    /// Renames the file and its companions aside; returns the new name, or "" (logged) on failure.
    std::string moveAside();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
