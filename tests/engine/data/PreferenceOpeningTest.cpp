// Opening a preference file that is sound but cannot be used as usual: it is never moved aside or
// changed, its values are read whenever reading works, nothing is written where it must not be,
// and the reason names the file. Each case opens the store in a child process running as an
// ordinary player (root, as in CI containers, passes every permission check, so it steps down to
// "nobody" first).

#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/data/SqlitePreferenceStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Access = SqlitePreferenceStore::Access;

constexpr uid_t kPlayerId = 65534;  // "nobody", when the tests run as root
constexpr int kCoins = 1650;

// Every file below `folder` with its bytes ("<folder>" for folders, "-> target" for links).
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink()) {
            files[name] = "-> " + fs::read_symlink(it->path()).string();
            it.disable_recursion_pending();
        } else if (it->is_directory()) {
            files[name] = "<folder>";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

void makeGoodStore(const std::string& path) {
    SqlitePreferenceStore store(path);
    store.setInt("TotalCoins", kCoins);
    store.setString("MODE_CONTINUE", "Cowboy");
    ASSERT_TRUE(store.flush());
}

// Gives the folder and everything in it to the player (a no-op for an ordinary user).
void handToPlayer(const std::string& folder) {
    if (geteuid() != 0) return;
    ASSERT_EQ(::chown(folder.c_str(), kPlayerId, kPlayerId), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(::lchown(entry.path().c_str(), kPlayerId, kPlayerId), 0) << entry.path();
}

// What the player's process saw.
struct Outcome {
    Access access = Access::None;
    int coins = -1;  // "TotalCoins" as read at open, -1 when absent
    bool movedAside = false;
    bool flushed = false;  // a flush of a new value reported success
    char problem[1024] = {};
    char firstLog[1024] = {};
};

void copyText(char (&to)[1024], const std::string& text) { std::strncpy(to, text.c_str(), sizeof to - 1); }

// Opens the store at `path` in a child process running as the player and reports what it saw.
Outcome openAsPlayer(const std::string& path) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kPlayerId) != 0 || setuid(kPlayerId) != 0))
            _exit(3);
        Outcome seen;
        {
            LogCapture log;
            SqlitePreferenceStore store(path);
            seen.access = store.access();
            seen.coins = store.getInt("TotalCoins", -1);
            seen.movedAside = !store.movedAsidePath().empty();
            copyText(seen.problem, store.problem());
            if (!log.lines().empty()) copyText(seen.firstLog, log.lines().front().text);
            store.setInt("TotalCoins", 10);  // what a first-run set-up would write
            seen.flushed = store.flush();
        }
        _exit(write(channel[1], &seen, sizeof seen) == sizeof seen ? 0 : 4);
    }
    close(channel[1]);
    Outcome seen;
    EXPECT_EQ(read(channel[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's process failed";
    return seen;
}

struct OpeningCase {
    const char* name;
    // Lays out the data folder (`folder`) and the folder beside it (`outside`); the store is `prefs.db`.
    void (*prepare)(const std::string& folder, const std::string& outside);
    Access access;
    int coins;        // what the player's process reads
    bool flushWorks;  // the store can save
    bool untouched;   // both folders stay byte for byte as prepared
    const char* why;  // part of the reason given
};

void withoutPermissions(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    handToPlayer(folder);
    fs::permissions(folder + "/prefs.db", fs::perms::none);
}

void readOnlyFile(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    handToPlayer(folder);
    fs::permissions(folder + "/prefs.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Log and shared-memory files left by an earlier run of another user (root's, when possible).
void logFilesOfAnotherUser(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    handToPlayer(folder);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string file = folder + "/prefs.db" + suffix;
        std::ofstream{file};
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
}

// A file whose header says a newer SQLite wrote it in a way this one may only read.
void writtenByANewerVersion(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    std::fstream file(folder + "/prefs.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);  // the file format's write version
    file.put(3);
    file.close();
    handToPlayer(folder);
}

void logIsAFolder(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    fs::create_directory(folder + "/prefs.db-wal");
    handToPlayer(folder);
}

void readOnlyFolder(const std::string& folder, const std::string&) {
    makeGoodStore(folder + "/prefs.db");
    handToPlayer(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

void danglingLinkOut(const std::string& folder, const std::string& outside) {
    fs::create_symlink(outside + "/prefs.db", folder + "/prefs.db");
    handToPlayer(folder);
    handToPlayer(outside);
}

void linkOutToAStore(const std::string& folder, const std::string& outside) {
    makeGoodStore(outside + "/prefs.db");
    fs::create_symlink(outside + "/prefs.db", folder + "/prefs.db");
    handToPlayer(folder);
    handToPlayer(outside);
}

void logLinkOut(const std::string& folder, const std::string& outside) {
    makeGoodStore(folder + "/prefs.db");
    fs::create_symlink(outside + "/stolen-wal", folder + "/prefs.db-wal");
    handToPlayer(folder);
    handToPlayer(outside);
}

void linkInside(const std::string& folder, const std::string&) {
    fs::create_directory(folder + "/saves");
    makeGoodStore(folder + "/saves/prefs.db");
    fs::create_symlink("saves/prefs.db", folder + "/prefs.db");
    handToPlayer(folder);
}

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class PreferenceOpeningTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(PreferenceOpeningTest, ASoundFileIsNeverMovedAsideAndIsReadWhenItCanBe) {
    const OpeningCase& c = GetParam();
    ScratchFolder scratch;
    const std::string folder = scratch.file("data");
    const std::string outside = scratch.file("elsewhere");
    fs::create_directory(folder);
    fs::create_directory(outside);
    handToPlayer(scratch.path());
    c.prepare(folder, outside);
    ASSERT_FALSE(HasFatalFailure());
    auto before = snapshot(folder);
    auto beforeOutside = snapshot(outside);

    Outcome seen = openAsPlayer(folder + "/prefs.db");
    fs::permissions(folder, fs::perms::owner_all);  // so the scratch folder can be removed
    if (fs::exists(folder + "/prefs.db")) fs::permissions(folder + "/prefs.db", fs::perms::owner_all);

    EXPECT_EQ(seen.access, c.access);
    EXPECT_EQ(seen.coins, c.coins);
    EXPECT_FALSE(seen.movedAside);
    EXPECT_EQ(seen.flushed, c.flushWorks);
    if (c.untouched) {
        EXPECT_TRUE(snapshot(folder) == before) << "the data folder changed";
        EXPECT_TRUE(snapshot(outside) == beforeOutside) << "something was written out of the data folder";
    }
    if (c.flushWorks) {
        EXPECT_STREQ(seen.problem, "");
    } else {
        std::string problem = seen.problem;
        EXPECT_EQ(problem.rfind(folder + "/prefs.db", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        EXPECT_NE(std::string(seen.firstLog).find(problem.substr(problem.find(": ") + 2)), std::string::npos)
            << seen.firstLog;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceOpeningTest,
    testing::Values(
        OpeningCase{"WithoutPermissions", withoutPermissions, Access::None, -1, false, true,
                    "Permission denied"},
        OpeningCase{"ReadOnlyFile", readOnlyFile, Access::ReadOnly, kCoins, false, true, "Permission denied"},
        OpeningCase{"LogFilesOfAnotherUser", logFilesOfAnotherUser, Access::ReadOnly, kCoins, false, true,
                    "cannot be written"},
        OpeningCase{"WrittenByANewerVersion", writtenByANewerVersion, Access::ReadOnly, kCoins, false, true,
                    "can only be read"},
        OpeningCase{"LogIsAFolder", logIsAFolder, Access::ReadOnly, kCoins, false, true, "cannot be written"},
        OpeningCase{"ReadOnlyFolder", readOnlyFolder, Access::ReadOnly, kCoins, false, true, "readonly"},
        OpeningCase{"DanglingLinkOutOfTheFolder", danglingLinkOut, Access::None, -1, false, true,
                    "a link leads out of its folder"},
        OpeningCase{"LinkOutOfTheFolderToAStore", linkOutToAStore, Access::None, -1, false, true,
                    "a link leads out of its folder"},
        OpeningCase{"LogLinkOutOfTheFolder", logLinkOut, Access::None, -1, false, true,
                    "a link leads out of its folder"},
        OpeningCase{"LinkInsideTheFolder", linkInside, Access::ReadWrite, kCoins, true, false, ""}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
