#pragma once
// The game's preference store: an SQLite file (normally "prefs.db" in the data folder), read whole
// at open and written by `flush` in one transaction, in WAL mode with full sync, so a flush that
// returned true survives a crash or a kill.
//
// Only a file that is damaged (SQLite finds it corrupt or not a database, the integrity check
// fails, it holds a "prefs" table of another shape, or a folder is in its place) is moved aside as
// "<name>.broken-<UTC time>" (with its -wal and -shm), and an empty store takes its place, so the
// game always starts. A sound file that cannot be written (permissions, a read-only folder, log
// files of another user) is left exactly where it is: the store reads it when it can and keeps
// every change in memory only; every flush then fails. The same holds when the file or one of its
// companions is a symbolic link that leads out of its folder (nothing is read or created there),
// and when another program holds the file locked.

#include "engine/core/PreferenceStore.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    /// How the file can be used in this run.
    enum class Access {
        ReadWrite,  // read at open, written by flush
        ReadOnly,   // read at open; it cannot be written, so every flush fails
        None,       // nothing could be read; values live in memory only and every flush fails
    };

    /// Opens or creates the store at `path` (creating its folder) and loads every value.
    explicit SqlitePreferenceStore(std::string path);
    /// Flushes pending changes, so a clean exit keeps them too.
    ~SqlitePreferenceStore() override;

    const std::string& path() const { return path_; }
    Access access() const { return access_; }
    /// False when no file could be used and values live in memory only.
    bool isOpen() const { return access_ != Access::None; }
    /// True when flushes reach the file.
    bool canSave() const { return access_ == Access::ReadWrite; }
    /// Why nothing will be saved in this run, naming the file ("" when flushes reach it).
    const std::string& problem() const { return problem_; }
    /// Where a damaged file was moved at open; empty when nothing was moved.
    const std::string& movedAsidePath() const { return movedAside_; }

    /// Row kinds in the file's `kind` column.
    static constexpr int kKindInt = 1;
    static constexpr int kKindFloat = 2;
    static constexpr int kKindString = 3;

protected:
    bool save(bool clearFirst, const std::vector<Change>& changes) override;

private:
    enum class OpenResult {
        Ok,
        Damaged,  // the file itself is unusable: it may be moved aside
        Busy,     // another program holds it locked: leave it alone, do not even read around the lock
        Refused,  // anything else (permissions, read-only folder, I/O): it may still be readable
    };
    // How a connection opens the file, from the most to the least it can do.
    enum class Mode {
        ReadWrite,  // created when missing
        ReadOnly,   // through SQLite's locks, seeing the latest values of the write-ahead log
        Immutable,  // the main file as it lies, without locks or log (a folder that cannot be written)
    };

    OpenResult open(Mode mode, std::string& reason);
    OpenResult checkTable(std::string& reason, bool& present);
    OpenResult loadAll(std::string& reason);
    void close();
    /// Renames the file and its companions aside; returns the new name, or "" (logged) on failure.
    std::string moveAside();
    /// Reads the file without writing it after a read-write open was refused.
    void openForReading(const std::string& reason);

    std::string path_;
    std::string movedAside_;
    std::string problem_;
    Access access_ = Access::None;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
