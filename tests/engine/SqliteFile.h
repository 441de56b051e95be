#pragma once
// Direct access to a preference file through a connection of the test's own, as another tool would
// have: to plant odd rows, to break a write on purpose and to check what really reached the file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

/// Runs `sql` (any number of statements) on the file at `path`.
inline void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The first column of every row of `sql`, as text; {"<error: ...>"} when the query fails.
inline std::vector<std::string> queryRows(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"<error: cannot open>"};
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) rows = {std::string("<error: ") + sqlite3_errmsg(db) + ">"};
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}
