/*
 * Checks the preference stores through their public interface: first the behaviour the memory and
 * SQLite kinds must share, then what the SQLite kind does with its file. The shared tests get
 * their store from one factory method chosen by the test parameter, so both kinds face the same
 * assertions. The file tests work on prefs.db in the fixture's scratch folder and prove
 * persistence by opening a second store on the same path. Several of them first damage, lock or
 * edit that file with raw bytes or SQL. Log messages are compared too, so changing their wording
 * can break these tests.
 */
#include "engine/ScratchFolder.h"
#include "engine/SqliteFile.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPreferenceStore.h"
#include "engine/data/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The file's bytes, or "<folder>" for a folder.
std::string readBytes(const std::string& path) {
    // A stream cannot read a folder's bytes, so a marker stands in and the before and after
    // comparison still works; what the folder holds is not compared.
    if (fs::is_directory(path)) return "<folder>";
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened also gives an empty string, so a caller that cares must check
    // existence separately.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a store opens it. Empty `bytes` still create a zero-length file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---- Behaviour every store shares, run on both kinds ----

enum class StoreKind { Memory, Sqlite };

class AnyStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // Calling this twice in one SQLite test would open the same file twice; in the memory case the
    // folder is not used.
    std::unique_ptr<PreferenceStore> make() {
        if (GetParam() == StoreKind::Memory) return std::make_unique<MemoryPreferenceStore>();
        return std::make_unique<SqlitePreferenceStore>(folder_.file("prefs.db"));
    }
    // The store from make() is a local of the test body, so it is closed before this member is
    // destroyed.
    ScratchFolder folder_;
};

// A read of the wrong type behaves like a missing key, with no conversion between int and float:
// with int 3 stored, getFloat with default 2.5 gives 2.5, not 3.0.
TEST_P(AnyStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = make();
    EXPECT_EQ(store->getInt("Lifes"), 0);
    EXPECT_EQ(store->getInt("Lifes", 5), 5);
    EXPECT_EQ(store->getFloat("GAMESPEED"), 0.0f);
    EXPECT_EQ(store->getFloat("GAMESPEED", 1.0f), 1.0f);
    EXPECT_EQ(store->getString("StoryName"), "");
    EXPECT_EQ(store->getString("StoryName", "Boxer"), "Boxer");
    EXPECT_FALSE(store->hasKey("Lifes"));

    store->setInt("Lifes", 3);
    EXPECT_EQ(store->getInt("Lifes", 5), 3);
    EXPECT_EQ(store->getFloat("Lifes", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("Lifes", "none"), "none");

    store->setFloat("GAMESPEED", 1.25f);
    EXPECT_EQ(store->getInt("GAMESPEED", -1), -1);
    EXPECT_EQ(store->getFloat("GAMESPEED"), 1.25f);

    // An empty string is a value: the reader's default does not replace it.
    store->setString("StoryName", "");
    EXPECT_TRUE(store->hasKey("StoryName"));
    EXPECT_EQ(store->getString("StoryName", "Boxer"), "");
    EXPECT_EQ(store->getInt("StoryName", 9), 9);
}

TEST_P(AnyStoreTest, KeysAreCaseSensitiveAndAWriteReplacesAnyType) {
    auto store = make();
    store->setInt("XYZ", 1);
    EXPECT_FALSE(store->hasKey("xyz"));
    EXPECT_EQ(store->getInt("xyz", 7), 7);

    // A key holds one value of one type: after this write the int read falls back to 7, and after
    // the float write below the string read falls back to "gone".
    store->setString("XYZ", "true");
    EXPECT_EQ(store->getInt("XYZ", 7), 7);
    EXPECT_EQ(store->getString("XYZ"), "true");
    store->setFloat("XYZ", 0.5f);
    EXPECT_EQ(store->getString("XYZ", "gone"), "gone");
    EXPECT_EQ(store->getFloat("XYZ"), 0.5f);
}

TEST_P(AnyStoreTest, UnflushedWritesAndDeletionsAreVisibleAtOnce) {
    auto store = make();
    store->setInt("TotalCoins", 10);
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("TotalCoins"), 10);
    store->deleteKey("TotalCoins");
    EXPECT_FALSE(store->hasKey("TotalCoins"));
    EXPECT_EQ(store->getInt("TotalCoins", 4), 4);

    store->setInt("a", 1);
    store->setString("b", "x");
    // Neither "a" nor "b" has been flushed, so deleteAll has to drop pending writes as well as
    // stored rows. The write of "c" after it must survive both the deletion and the flush.
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    store->setInt("c", 2);
    EXPECT_EQ(store->getInt("c"), 2);

    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("c"), 2);
    EXPECT_TRUE(store->flush());  // nothing left to commit
}

TEST_P(AnyStoreTest, EntriesAreSortedAndNameTheirType) {
    auto store = make();
    store->setString("StoryName", "Cowboy");
    store->setInt("Lifes", 5);
    store->setFloat("GAMESPEED", 1.5f);
    store->setInt("BESTKILL", -2);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The keys were written in another order, so this shows sorting by key. The value text starts
    // with the type name, and strings are put in quotes.
    EXPECT_EQ(store->entries(), (Entries{{"BESTKILL", "int -2"},
                                         {"GAMESPEED", "float 1.5"},
                                         {"Lifes", "int 5"},
                                         {"StoryName", "string \"Cowboy\""}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStoreTest, testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

// ---- The SQLite file ----

class SqliteStoreTest : public testing::Test {
protected:
    // Gives the same name on each call, so stores opened one after another in a test meet the same
    // file.
    std::string path() const { return folder_.file("prefs.db"); }
    ScratchFolder folder_;
};

TEST_F(SqliteStoreTest, FlushedValuesOfEveryKindSurviveReopening) {
    // The explicit length 3 is needed: built from the literal alone, the string would end at the
    // NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        SqlitePreferenceStore store(path());
        ASSERT_TRUE(store.isOpen());
        store.setInt("max", std::numeric_limits<std::int32_t>::max());
        store.setInt("min", std::numeric_limits<std::int32_t>::min());
        store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.setFloat("negativeZero", -0.0f);
        store.setFloat("infinity", std::numeric_limits<float>::infinity());
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // One third has no exact float form, so a store that rounded it through a short decimal
        // text would fail the exact comparison after reopening.
        store.setFloat("third", 1.0f / 3.0f);
        store.setString("empty", "");
        store.setString("nul", withNul);
        store.setString("utf8", "Ninja \xe5\xbf\x8d\xe8\x80\x85");
        // The key holds a quote and a whole SQL statement, and the value a quote, so pasting
        // either into the SQL text would break the flush or lose the table.
        store.setString("quote'; DROP TABLE prefs; --", "it's");
        ASSERT_TRUE(store.flush());
    }
    SqlitePreferenceStore store(path());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so the sign bit is tested instead. The positive default makes a
    // missing key fail too.
    EXPECT_TRUE(std::signbit(store.getFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store.getFloat("infinity"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_EQ(store.getFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString("utf8"), "Ninja \xe5\xbf\x8d\xe8\x80\x85");
    EXPECT_EQ(store.getString("quote'; DROP TABLE prefs; --"), "it's");
    // Eleven keys were written, so none was lost or merged with another.
    EXPECT_EQ(store.entries().size(), 11u);
}

TEST_F(SqliteStoreTest, DeletionsAndTypeChangesPersist) {
    {
        SqlitePreferenceStore store(path());
        store.setInt("keep", 1);
        store.setInt("drop", 2);
        store.setInt("retype", 3);
        // This flush puts real rows in the file, so the second one has to delete and retype stored
        // rows rather than just cancel pending writes.
        ASSERT_TRUE(store.flush());
        store.deleteKey("drop");
        store.setString("retype", "three");
        store.setInt("brief", 4);  // written and deleted between two flushes: never stored
        store.deleteKey("brief");
        ASSERT_TRUE(store.flush());
    }
    {
        SqlitePreferenceStore store(path());
        EXPECT_EQ(store.getInt("keep"), 1);
        EXPECT_FALSE(store.hasKey("drop"));
        EXPECT_FALSE(store.hasKey("brief"));
        EXPECT_EQ(store.getInt("retype", -1), -1);
        EXPECT_EQ(store.getString("retype"), "three");
        // The deletion and the new write go into one flush. The clearing must take effect before
        // the new row, or "after" would be lost as well.
        store.deleteAll();
        store.setInt("after", 5);
        ASSERT_TRUE(store.flush());
    }
    SqlitePreferenceStore store(path());
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store.entries(), (Entries{{"after", "int 5"}}));
}

TEST_F(SqliteStoreTest, CreatesMissingFoldersAndUsesAWriteAheadLog) {
    std::string nested = folder_.file("a/b/prefs.db");
    {
        SqlitePreferenceStore store(nested);
        ASSERT_TRUE(store.isOpen());
        store.setInt("x", 1);
        ASSERT_TRUE(store.flush());
        // Checked while the store is open, because SQLite normally removes the log when the last
        // connection closes.
        EXPECT_TRUE(fs::exists(nested + "-wal"));
    }
    SqlitePreferenceStore store(nested);
    EXPECT_EQ(store.getInt("x"), 1);
}

TEST_F(SqliteStoreTest, AFailedFlushCommitsNothingAndALaterFlushRetries) {
    SqlitePreferenceStore store(path());
    store.setInt("TotalCoins", 10);
    ASSERT_TRUE(store.flush());
    // Another connection makes one of the rows fail, halfway through the transaction.
    execSql(path(),
            "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // These changes surround the row that fails: "aaa" sorts before "poison" and "zzz" after it,
    // so other rows are involved whether rows are written in key order or in call order. Deleting
    // "nothing", which was never stored, must not count as an error.
    store.setInt("TotalCoins", 20);
    store.deleteKey("nothing");
    store.setInt("zzz", 1);
    store.setInt("poison", 1);
    store.setInt("aaa", 1);
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(
            log.lines(),
            (std::vector<LogLine>{{LogLevel::Error, "Preferences not saved to " + path() + ": refused"}}));
    }
    // A failed flush keeps its changes pending: the store answers 20 while the file still says 10.
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.getInt("TotalCoins"), 20);
    // Nothing of the failed flush reached the file.
    EXPECT_EQ(queryRows(path(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
              std::vector<std::string>{"TotalCoins=10"});

    // No value is set again after this, so the next flush succeeds only if the store kept the
    // whole failed batch.
    execSql(path(), "DROP TRIGGER refuse;");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    // The first store is still open, but this one has its own connection, so its values come from
    // the file and not from the first store's memory.
    SqlitePreferenceStore reopened(path());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 20);
    EXPECT_EQ(reopened.getInt("poison"), 1);
    EXPECT_EQ(reopened.getInt("aaa"), 1);
    EXPECT_EQ(reopened.getInt("zzz"), 1);
}

TEST_F(SqliteStoreTest, RowsOfUnknownKindsAreSkippedWithAWarning) {
    { SqlitePreferenceStore create(path()); }
    // Each row is key, kind and value; the checks below show 1 as int, 2 as float and 3 as string.
    // 4294967296 is 2^32, beyond the int32 maximum of 2147483647, and 1e300 is beyond the float
    // maximum of about 3.4e38.
    execSql(path(),
            "INSERT INTO prefs VALUES ('good', 1, 7), ('alien', 9, 1), ('textInt', 1, 'abc'), "
            "('hugeInt', 1, 4294967296), ('hugeFloat', 2, 1e300), ('blobText', 3, x'00'), "
            "('wholeFloat', 2, 3), ('nanFloat', 2, NULL), ('name', 3, 'Cowboy');");
    LogCapture log;
    SqlitePreferenceStore store(path());
    EXPECT_EQ(store.getInt("good"), 7);
    // A float row whose value is stored as the integer 3 is still accepted.
    EXPECT_EQ(store.getFloat("wholeFloat"), 3.0f);
    // SQLite turns a NaN into NULL when storing it, so NULL in a float row has to read back as
    // NaN.
    EXPECT_TRUE(std::isnan(store.getFloat("nanFloat")));
    EXPECT_EQ(store.getString("name"), "Cowboy");
    for (const char* skipped : {"alien", "textInt", "hugeInt", "hugeFloat", "blobText"}) {
        EXPECT_FALSE(store.hasKey(skipped)) << skipped;
    }
    std::string in = " in " + path() + ": ";
    // The warnings are expected in key order, not in the order the rows were inserted.
    EXPECT_EQ(
        log.lines(),
        (std::vector<LogLine>{
            {LogLevel::Warning, "Skipped the stored preference \"alien\"" + in + "unknown kind"},
            {LogLevel::Warning,
             "Skipped the stored preference \"blobText\"" + in + "string row without text"},
            {LogLevel::Warning, "Skipped the stored preference \"hugeFloat\"" + in + "float out of range"},
            {LogLevel::Warning, "Skipped the stored preference \"hugeInt\"" + in + "integer out of range"},
            {LogLevel::Warning,
             "Skipped the stored preference \"textInt\"" + in + "integer row without an integer"},
        }));
    // Writing a skipped key replaces the odd row.
    store.setInt("alien", 2);
    ASSERT_TRUE(store.flush());
    SqlitePreferenceStore reopened(path());
    EXPECT_EQ(reopened.getInt("alien"), 2);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    // SQLite treats a zero-length file as an empty database, so nothing has to be moved and
    // nothing logged.
    writeBytes(path(), "");
    LogCapture log;
    SqlitePreferenceStore store(path());
    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(log.lines().empty());
}

// ---- Damaged files are moved aside ----

struct Damage {
    const char* name;
    // Runs before the store under test opens `path`, and may use a store or connection of its own
    // to build the file.
    void (*apply)(const std::string& path);
    bool untouched;  // the file is moved aside byte for byte as it was found
};

void writeGarbage(const std::string& path) {
    std::string garbage;
    // 300 times 23 characters gives 6900 bytes, more than SQLite's 100-byte header, so the content
    // is rejected rather than the file being taken for an empty one.
    for (int i = 0; i < 300; ++i)
        garbage += "this is not a database ";
    writeBytes(path, garbage);
}

void truncateRealStore(const std::string& path) {
    {
        SqlitePreferenceStore store(path);
        // 400 values of 200 characters make at least 80000 bytes, so halving the file cuts off
        // many pages while the header at its start stays valid.
        for (int i = 0; i < 400; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(store.flush());
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));  // the last close folded the log into the file
    fs::resize_file(path, fs::file_size(path) / 2);
}

// A valid database with a table of the expected name but other columns: the fault is in the
// schema, not in the bytes.
void foreignTable(const std::string& path) { execSql(path, "CREATE TABLE prefs(name TEXT, data BLOB);"); }

void folderInTheWay(const std::string& path) {
    // The inner folder keeps the one at `path` from being empty, so it cannot simply be removed as
    // an empty folder.
    fs::create_directories(path + "/inside");
    writeBytes(path + "-wal", "stale log");  // must go with it, or it would be replayed into the fresh file
}

class DamagedStoreTest : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(path());
    // A failed ASSERT inside apply returns from that helper alone; this line stops the test as
    // well.
    ASSERT_FALSE(HasFatalFailure());
    // Log and bytes are recorded before the store opens, since opening moves the file away.
    bool hadLog = fs::exists(path() + "-wal");
    std::string before = readBytes(path());

    LogCapture log;
    SqlitePreferenceStore store(path());
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.entries().empty());

    std::string aside = store.movedAsidePath();
    // The dots of the path become "[.]" so they match literally. regex_match needs the whole name
    // to fit: the old path, ".broken-", eight digits, "T", six digits and "Z".
    EXPECT_TRUE(std::regex_match(aside, std::regex(std::regex_replace(path(), std::regex("[.]"), "[.]") +
                                                   "[.]broken-[0-9]{8}T[0-9]{6}Z")))
        << aside;
    EXPECT_TRUE(fs::exists(aside));
    if (GetParam().untouched) {
        EXPECT_TRUE(readBytes(aside) == before);  // (no dump of the bytes on failure)
        // Among the untouched cases, the folder in the way is the one that brings a log, hence the
        // fixed text. The log must keep its "-wal" ending after the new name.
        if (hadLog) {
            EXPECT_EQ(readBytes(aside + "-wal"), "stale log");
        }
    }

    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines().front();
    EXPECT_EQ(line.level, LogLevel::Error);
    // rfind with position 0 finds a match at the start or not at all. The reason in the
    // parentheses differs from case to case, so only the text around it is compared.
    EXPECT_EQ(line.text.rfind("The preference file " + path() + " could not be used (", 0), 0u) << line.text;
    EXPECT_TRUE(line.text.ends_with("); moved it to " + aside + " and started anew")) << line.text;

    store.setInt("FirstTimePlayGame", 1);
    ASSERT_TRUE(store.flush());
    SqlitePreferenceStore reopened(path());
    EXPECT_EQ(reopened.getInt("FirstTimePlayGame"), 1);
    // The replacement file is sound, so a second opening must not move it aside again.
    EXPECT_TRUE(reopened.movedAsidePath().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         testing::Values(Damage{"Garbage", writeGarbage, true},
                                         Damage{"Truncated", truncateRealStore, true},
                                         Damage{"ForeignTable", foreignTable, false},
                                         Damage{"FolderInTheWay", folderInTheWay, true}),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(SqliteStoreTest, AFileLockedByAnotherCopyIsLeftAloneAndNotOverwritten) {
    {
        SqlitePreferenceStore store(path());
        store.setInt("TotalCoins", 250);
        ASSERT_TRUE(store.flush());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &holder), SQLITE_OK);
    // With a write-ahead log, BEGIN EXCLUSIVE alone would still let others read. The exclusive
    // locking mode, set before the transaction starts, keeps them out entirely.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        SqlitePreferenceStore store(path());
        // A lock is not damage: the store stays closed, but the file must keep its place because
        // another connection is using it.
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(store.movedAsidePath().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.lines()[0].text.ends_with("; preferences will not be saved in this run"));

        store.setInt("TotalCoins", 10);  // a first-run value must never replace the player's coins
        log.clear();
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.lines(),
                  (std::vector<LogLine>{{LogLevel::Error, "Preferences not saved: the preference file " +
                                                              path() + " is not open"}}));
        // The store still serves values from memory after the failed flush, so the game can go on
        // without a file.
        EXPECT_EQ(store.getInt("TotalCoins"), 10);
    }
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the COMMIT does not give up the lock; closing the connection does,
    // and the next store needs that.
    sqlite3_close(holder);
    SqlitePreferenceStore store(path());
    // 250 and not 10: the value written while the file was locked was dropped with its store.
    EXPECT_EQ(store.getInt("TotalCoins"), 250);
}

TEST_F(SqliteStoreTest, ACleanExitSavesPendingChanges) {
    {
        SqlitePreferenceStore store(path());
        // There is no flush call here, so the value reaches the file only if the store saves
        // pending changes when the block ends and destroys it.
        store.setString("DateOfExit", "2026-12-23 06:15");
    }
    SqlitePreferenceStore store(path());
    EXPECT_EQ(store.getString("DateOfExit"), "2026-12-23 06:15");
}

}  // namespace
}  // namespace engine
