#include "engine/data/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a brief lock by a tool looking at the file, short enough not to hang.
constexpr int kBusyTimeoutMs = 1000;

// Codes that say the file itself is unusable. Anything else (a file that cannot be opened or
// written, busy, locked, out of memory, disk full, I/O errors) may pass, and the file may hold the
// player's progress: it stays in place.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another program holds the file: it is neither read around the lock nor written.
bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A write-ahead log that may hold values the main file does not have yet.
bool hasLogContent(const std::string& path) {
    std::error_code ec;
    auto status = fs::symlink_status(path + "-wal", ec);
    return fs::is_regular_file(status) && fs::file_size(path + "-wal", ec) > 0;
}

// "file:" address of a path for SQLite, with the characters it reads as URI syntax escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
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
        problem_ = "no preference file was given";
        log::error("No preference file was given; preferences will not be saved in this run");
        return;
    }
    fs::path folder = fs::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) log::error("Cannot create the folder {}: {}", folder.string(), ec.message());
    }

    // SQLite follows links: through one that leaves the folder it would read or create files there.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string file = path_ + suffix;
        std::string outside = DataFolder::targetOutside(file, folder.empty() ? "." : folder.string());
        if (outside.empty()) continue;
        problem_ = fmt::format("{}: a link leads out of its folder to {}", file, outside);
        log::error("Cannot use the preference file {}: {}; preferences will not be saved in this run", path_,
                   problem_);
        return;
    }

    std::string reason;
    OpenResult result = OpenResult::Damaged;
    if (fs::is_directory(fs::symlink_status(path_, ec))) {
        reason = "a folder is in its place";
    } else if (exists(path_) && ::access(path_.c_str(), W_OK) != 0) {
        // Opened for writing anyway, SQLite would leave log files behind that outlive the problem.
        reason = fmt::format("the file cannot be written ({})", std::strerror(errno));
        result = OpenResult::Refused;
    } else {
        result = open(Mode::ReadWrite, reason);
    }
    if (result == OpenResult::Damaged && exists(path_)) {
        close();
        std::string aside = moveAside();
        if (aside.empty()) {
            result = OpenResult::Busy;  // it stays where it is; nothing is read or written
        } else {
            movedAside_ = aside;
            log::error("The preference file {} could not be used ({}); moved it to {} and started anew",
                       path_, reason, aside);
            result = open(Mode::ReadWrite, reason);
        }
    }
    if (result == OpenResult::Ok) {
        access_ = Access::ReadWrite;
        return;
    }
    close();
    if (result == OpenResult::Refused) {
        openForReading(reason);
        return;
    }
    problem_ = fmt::format("{}: {}", path_, reason);
    log::error("Cannot open the preference file {} ({}); preferences will not be saved in this run", path_,
               reason);
}

void SqlitePreferenceStore::openForReading(const std::string& reason) {
    // When the log holds nothing beyond the main file, the main file alone is read as it lies: no
    // lock, log or shared-memory file is made (they would outlive the run). Otherwise the log's
    // values are needed, read through SQLite's locks.
    std::string readReason;
    OpenResult result = open(hasLogContent(path_) ? Mode::ReadOnly : Mode::Immutable, readReason);
    if (result == OpenResult::Ok) {
        access_ = Access::ReadOnly;
        problem_ = fmt::format("{}: cannot be written ({})", path_, reason);
        log::error(
            "The preference file {} cannot be written ({}); its values are used, but nothing will be "
            "saved in this run",
            path_, reason);
        return;
    }
    close();
    forgetLoadedValues();
    problem_ = fmt::format("{}: {}", path_, readReason);
    log::error("Cannot open the preference file {} ({}); preferences will not be saved in this run", path_,
               readReason);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && hasPendingChanges()) flush();
    close();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::open(Mode mode, std::string& reason) {
    auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int os = db_ ? sqlite3_system_errno(db_) : 0;
        if (os != 0) reason += fmt::format(" ({})", std::strerror(os));
        if (isDamage(rc)) return OpenResult::Damaged;
        return isBusy(rc) ? OpenResult::Busy : OpenResult::Refused;
    };
    forgetLoadedValues();  // of an earlier attempt that failed halfway
    int rc = SQLITE_OK;
    if (mode == Mode::ReadWrite) {
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else if (mode == Mode::ReadOnly) {
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    } else {
        rc = sqlite3_open_v2((fileUri(path_) + "?immutable=1").c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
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
    // Known once the header has been read: a file the system only lets us read, or one written by
    // a newer SQLite that this one may only read.
    if (mode == Mode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file can only be read";
        return OpenResult::Refused;
    }
    bool hasTable = false;
    if (mode != Mode::ReadWrite) {
        // A file that is only read may have no table yet: then it holds no values.
        OpenResult table = checkTable(reason, hasTable);
        return table == OpenResult::Ok && hasTable ? loadAll(reason) : table;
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
    if (OpenResult table = checkTable(reason, hasTable); table != OpenResult::Ok) return table;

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
    // A file that opens but cannot take a write (a log or shared-memory file of another user, a
    // read-only file) would fail every flush: find out now, while it can still be read instead.
    if ((rc = run(begin_)) != SQLITE_DONE) return fail(rc);
    if ((rc = run(rollback_)) != SQLITE_DONE) return fail(rc);
    return loadAll(reason);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::checkTable(std::string& reason, bool& present) {
    sqlite3_stmt* columns = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &columns,
                                nullptr);
    std::vector<std::string> names;
    while (rc == SQLITE_OK && (rc = sqlite3_step(columns)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(columns, 0);
        names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        if (isDamage(rc)) return OpenResult::Damaged;
        return isBusy(rc) ? OpenResult::Busy : OpenResult::Refused;
    }
    present = !names.empty();
    if (!present || names == std::vector<std::string>{"key", "kind", "value"}) return OpenResult::Ok;
    reason = "it holds a \"prefs\" table of another shape";  // not our file
    return OpenResult::Damaged;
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
        if (isDamage(rc)) return OpenResult::Damaged;
        return isBusy(rc) ? OpenResult::Busy : OpenResult::Refused;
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
    if (access_ != Access::ReadWrite) {
        log::error("Preferences not saved: the preference file {} {}", path_,
                   access_ == Access::ReadOnly ? "cannot be written" : "is not open");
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
