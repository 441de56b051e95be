#include "engine/data/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a brief lock by a tool looking at the file, short enough not to hang.
constexpr int kBusyTimeoutMs = 1000;

// Codes that say the file itself is unusable. Anything else (busy, locked, out of memory, disk full,
// read-only, I/O errors) may pass, and the file may hold the player's progress: it stays in place.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // e.g. a "prefs" table of another shape: not our file
            return true;
        default:
            return false;
    }
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Steps a statement that returns no rows, then makes it ready for reuse.
int run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int bindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        int rc = sqlite3_bind_int(statement, 2, SqlitePreferenceStore::kKindInt);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int(statement, 3, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        int rc = sqlite3_bind_int(statement, 2, SqlitePreferenceStore::kKindFloat);
        if (rc != SQLITE_OK) return rc;
        // SQLite cannot hold a NaN as a number; a float row with no value reads back as NaN.
        return std::isnan(*f) ? sqlite3_bind_null(statement, 3) : sqlite3_bind_double(statement, 3, *f);
    }
    int rc = sqlite3_bind_int(statement, 2, SqlitePreferenceStore::kKindString);
    return rc != SQLITE_OK ? rc : bindText(statement, 3, std::get<std::string>(value));
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        log::error("No preference file was given; preferences will not be saved in this run");
        return;
    }
    fs::path folder = fs::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) log::error("Cannot create the folder {}: {}", folder.string(), ec.message());
    }

    std::string reason;
    OpenResult result = open(reason);
    if (result == OpenResult::Damaged && exists(path_)) {
        close();
        std::string aside = moveAside();
        if (aside.empty()) {
            result = OpenResult::Unavailable;
        } else {
            movedAside_ = aside;
            log::error("The preference file {} could not be used ({}); moved it to {} and started anew",
                       path_, reason, aside);
            result = open(reason);
        }
    }
    if (result != OpenResult::Ok) {
        close();
        log::error("Cannot open the preference file {} ({}); preferences will not be saved in this run",
                   path_, reason);
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && hasPendingChanges()) flush();
    close();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::open(std::string& reason) {
    auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Each pragma returns at most a row or so; collect the first column of every row.
    auto query = [&](const char* sql, std::vector<std::string>& rows) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    // The check comes first, so a damaged file is moved aside exactly as it was found.
    std::vector<std::string> rows;
    if ((rc = query("PRAGMA quick_check", rows)) != SQLITE_OK) return fail(rc);
    if (rows.size() != 1 || rows.front() != "ok") {
        reason = rows.empty() ? "the integrity check gave no answer" : "integrity check: " + rows.front();
        return OpenResult::Damaged;
    }
    rows.clear();
    if ((rc = query("PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows.front() != "wal") {
        log::warning("The preference file {} cannot use a write-ahead log; it keeps journal mode {}", path_,
                     rows.empty() ? "unknown" : rows.front());
    }
    rows.clear();
    if ((rc = query("PRAGMA synchronous=FULL", rows)) != SQLITE_OK) return fail(rc);
    rc = query(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) "
        "WITHOUT ROWID",
        rows);
    if (rc != SQLITE_OK) return fail(rc);

    struct Prepared {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Prepared statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Prepared& p : statements) {
        rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return loadAll(reason);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::loadAll(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        int kind = sqlite3_column_int(select, 1);
        int type = sqlite3_column_type(select, 2);
        const char* problem = nullptr;
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            (kind != kKindInt && kind != kKindFloat && kind != kKindString)) {
            problem = "unknown kind";
        } else if (kind == kKindInt) {
            sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (type != SQLITE_INTEGER) {
                problem = "integer row without an integer";
            } else if (value < INT32_MIN || value > INT32_MAX) {
                problem = "integer out of range";
            } else {
                loadValue(std::move(key), static_cast<std::int32_t>(value));
            }
        } else if (kind == kKindFloat) {
            double value = sqlite3_column_double(select, 2);
            if (type == SQLITE_NULL) {
                loadValue(std::move(key), std::numeric_limits<float>::quiet_NaN());
            } else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
                problem = "float row without a number";
            } else if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                problem = "float out of range";
            } else {
                loadValue(std::move(key), static_cast<float>(value));
            }
        } else if (type != SQLITE_TEXT) {
            problem = "string row without text";
        } else {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            loadValue(std::move(key), std::move(value));
        }
        if (problem) log::warning("Skipped the stored preference \"{}\" in {}: {}", key, path_, problem);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

void SqlitePreferenceStore::close() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqlitePreferenceStore::moveAside() {
    std::string base = path_ + ".broken-" + utcStamp();
    std::string aside = base;
    for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n)
        aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        log::error("Cannot move the damaged preference file {} to {}: {}", path_, aside, ec.message());
        return "";
    }
    // The log and shared-memory files belong to the damaged file; left behind they would be replayed
    // into the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string companion = path_ + suffix;
        if (!exists(companion)) continue;
        fs::rename(companion, aside + suffix, ec);
        if (ec) {
            fs::remove(companion, ec);
            if (ec) log::error("Cannot move {} aside: {}", companion, ec.message());
        }
    }
    return aside;
}

bool SqlitePreferenceStore::save(bool clearFirst, const std::vector<Change>& changes) {
    if (!db_) {
        log::error("Preferences not saved: the preference file {} is not open", path_);
        return false;
    }
    auto fail = [&](int rc) {
        std::string why = sqlite3_errmsg(db_);
        if (why.empty() || rc == SQLITE_TOOBIG) why = sqlite3_errstr(rc);
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        log::error("Preferences not saved to {}: {}", path_, why);
        return false;
    };

    int rc = run(begin_);
    if (rc != SQLITE_DONE) return fail(rc);
    if (clearFirst && (rc = run(deleteAll_)) != SQLITE_DONE) return fail(rc);
    for (const Change& change : changes) {
        sqlite3_stmt* statement = change.value ? upsert_ : delete_;
        rc = bindText(statement, 1, change.key);
        if (rc == SQLITE_OK && change.value) rc = bindValue(statement, *change.value);
        if (rc != SQLITE_OK) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            return fail(rc);
        }
        if ((rc = run(statement)) != SQLITE_DONE) return fail(rc);
    }
    if ((rc = run(commit_)) != SQLITE_DONE) return fail(rc);
    return true;
}

}  // namespace engine
