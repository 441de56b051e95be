/*
 * Checks which relative paths DataFolder accepts, where it puts the folder, and how files and
 * folders in it are read, written, made and removed. Most tests point it at a scratch folder, call
 * it with relative names, and then look at the result directly through the file system and at the
 * captured log. The override and the environment variables are shared by the whole process, so
 * tests that change them have to put them back. The tests that clear the override also rely on
 * running in a process of their own. Later tests plant symbolic links to check that reads and
 * writes stay inside the folder.
 */
#include "engine/data/DataFolder.h"

#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points DataFolder at a new scratch folder before each test and takes the override away
// afterwards, so no test sees files left by another.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override { DataFolder::setOverride(folder_.path()); }
    void TearDown() override { DataFolder::setOverride(""); }

    // The names directly in the scratch folder, hidden ones included. They are sorted because a
    // directory is listed in no fixed order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

    ScratchFolder folder_;
};

struct PathCase {
    std::string path;
    bool valid;
};

// A path is split at its slashes, and no part may be empty, "." or "..". Backslashes and control
// characters are refused anywhere. "a..b" and "..." pass because no part is exactly one or two
// dots, and bytes above 0x7f pass as well. The check works on the text alone, so no folder is
// needed.
TEST(DataFolderPathTest, OnlyPlainNamesInsideTheFolderAreAccepted) {
    // The case with a zero byte gives its length, as a plain literal would end at that byte and
    // test just "a".
    const PathCase cases[] = {
        {"prefs.db", true},
        {"saves/slot 1.json", true},
        {".hidden", true},
        {"a..b", true},
        {"...", true},
        {"caf\xc3\xa9.txt", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../outside", false},
        {"a/../../outside", false},
        {"a/..", false},
        {".", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"/", false},
        {"a\\b", false},
        {"..\\outside", false},
        {"a\nb", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
        {"a\x7f", false},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(DataFolder::isValidRelativePath(c.path), c.valid) << '"' << c.path << '"';
    }
}

TEST_F(DataFolderTest, TheOverrideIsTheFolderAndHoldsThePreferenceFile) {
    EXPECT_EQ(DataFolder::path(), folder_.path());
    EXPECT_EQ(DataFolder::preferencePath(), folder_.path() + "/prefs.db");

    // The trailing slash is dropped from the path, and missing folders are made on all levels.
    DataFolder::setOverride(folder_.file("made/by/override") + "/");
    EXPECT_EQ(DataFolder::path(), folder_.file("made/by/override"));
    EXPECT_TRUE(fs::is_directory(DataFolder::path()));
}

// The per-user folder is looked up once per process; ctest runs each test in its own process, and no
// other test may look it up (it would write into the real home folder).
TEST_F(DataFolderTest, WithoutAnOverrideThePerUserFolderOfTheGameIsUsed) {
    // Must be set before the override is cleared and the folder is first looked up, so that the
    // lookup lands in the scratch folder.
    ASSERT_EQ(setenv("XDG_DATA_HOME", folder_.path().c_str(), 1), 0);
    DataFolder::setOverride("");
    EXPECT_EQ(DataFolder::path(), folder_.file("Limbfall/limbfall"));
    EXPECT_TRUE(fs::is_directory(DataFolder::path()));
    unsetenv("XDG_DATA_HOME");
}

TEST_F(DataFolderTest, WholeFilesAreWrittenReplacedAndReadBack) {
    // The length is given because the text holds a zero byte: 4 letters, a line break, the zero,
    // 0xff and 4 more characters make 11.
    const std::string binary("line\n\0\xff end", 11);
    ASSERT_TRUE(DataFolder::writeFile("state.bin", binary));
    std::string read;
    ASSERT_TRUE(DataFolder::readFile("state.bin", read));
    EXPECT_EQ(read, binary);

    // Shorter than the 11 bytes before it, so a write that did not replace the whole file would
    // leave a tail behind.
    ASSERT_TRUE(DataFolder::writeFile("state.bin", "short"));
    ASSERT_TRUE(DataFolder::readFile("state.bin", read));
    EXPECT_EQ(read, "short");
    ASSERT_TRUE(DataFolder::writeFile("empty", ""));
    ASSERT_TRUE(DataFolder::readFile("empty", read));
    EXPECT_EQ(read, "");
    EXPECT_EQ(names(), (std::vector<std::string>{"empty", "state.bin"}));  // no temporary file left
}

TEST_F(DataFolderTest, FilesAreTheUsersOnlyAndCanBeRemoved) {
    ASSERT_TRUE(DataFolder::writeFile("account.json", "{}"));
    const auto mode = fs::status(folder_.file("account.json")).permissions();
    // An exact comparison: read and write for the owner and no other permission bit.
    EXPECT_EQ(mode & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // A file that was looser before is replaced by an owner-only one.
    fs::permissions(folder_.file("account.json"), fs::perms::all);
    ASSERT_TRUE(DataFolder::writeFile("account.json", "{}"));
    EXPECT_EQ(fs::status(folder_.file("account.json")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(DataFolder::removeFile("account.json"));
    EXPECT_TRUE(names().empty());
    // Removing a file that does not exist counts as success, since the wanted state is reached. A
    // refused path is a failure and is logged.
    EXPECT_TRUE(DataFolder::removeFile("account.json"));  // already gone
    LogCapture log;
    EXPECT_FALSE(DataFolder::removeFile("../outside"));
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(DataFolderTest, AWriteThatCannotBeFinishedLeavesNoTemporaryFile) {
    // The name is taken by a folder with something in it: the finished write cannot be renamed
    // over it, so the write fails, is logged, and the folder and its content stay as they were.
    ASSERT_TRUE(DataFolder::makeFolder("taken"));
    ASSERT_TRUE(DataFolder::writeFile("taken/kept", "old"));
    LogCapture log;
    EXPECT_FALSE(DataFolder::writeFile("taken", "new"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(names(), (std::vector<std::string>{"taken"}));
    std::string read;
    ASSERT_TRUE(DataFolder::readFile("taken/kept", read));
    EXPECT_EQ(read, "old");
}

TEST_F(DataFolderTest, FoldersAreMadeOnRequestOnly) {
    LogCapture log;
    // writeFile does not make missing parent folders. makeFolder makes all levels at once and
    // succeeds again when they are already there.
    EXPECT_FALSE(DataFolder::writeFile("saves/slot.json", "{}"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(names().empty());

    ASSERT_TRUE(DataFolder::makeFolder("saves/old"));
    ASSERT_TRUE(DataFolder::makeFolder("saves/old"));  // already there
    ASSERT_TRUE(DataFolder::writeFile("saves/slot.json", "{}"));
    EXPECT_TRUE(fs::is_directory(folder_.file("saves/old")));

    // Emptied so that the count below covers just the next call.
    log.clear();
    EXPECT_FALSE(DataFolder::makeFolder("saves/slot.json"));  // a file has that name
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DataFolderTest, AMissingFileIsNotAnError) {
    LogCapture log;
    std::string read = "unchanged";
    EXPECT_FALSE(DataFolder::readFile("nothing.txt", read));
    // On failure the caller's string is left as it was, so a default put there beforehand
    // survives.
    EXPECT_EQ(read, "unchanged");
    EXPECT_EQ(log.lines(),
              (std::vector<LogLine>{{LogLevel::Info, "No file " + folder_.file("nothing.txt") + " yet"}}));
}

TEST_F(DataFolderTest, RefusedPathsAreLoggedAndTouchNothing) {
    ScratchFolder outside;
    // Leads into the second scratch folder if both have the same parent, so a followed ".." would
    // show up as a real file there.
    std::string escape = "../" + fs::path(outside.path()).filename().string() + "/escaped";
    LogCapture log;
    std::string read;
    EXPECT_FALSE(DataFolder::writeFile(escape, "x"));
    EXPECT_FALSE(DataFolder::readFile(escape, read));
    EXPECT_FALSE(DataFolder::makeFolder(escape));
    EXPECT_FALSE(DataFolder::writeFile("bad\nname", "x"));
    EXPECT_FALSE(fs::exists(outside.file("escaped")));
    EXPECT_TRUE(names().empty());
    const std::string refused = "Refused the data file path \"" + escape + "\": dot part";
    // One line each for the write, the read and the folder, all with the same reason.
    EXPECT_EQ(log.count(LogLevel::Error, refused), 3);
    // The line break in the name is logged as a backslash and an n, so the message stays on one
    // line.
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Refused the data file path \"bad\\nname\": control character"));
}

// Without a usable home folder the data goes under the system's temporary directory (here TMPDIR,
// a scratch folder), never into the working folder, and the log says where. Each case is its own
// test, as the system folder is looked up once per process.
class HomelessDataFolderTest : public DataFolderTest {
protected:
    // Leaves out the base class's SetUp, as an override would keep the system folder from being
    // looked up. With XDG_DATA_HOME gone the result depends on HOME, which each test sets or
    // removes before it asks for the path. For user id 1000 the expected name is limbfall-1000.
    void SetUp() override {
        DataFolder::setOverride("");
        unsetenv("XDG_DATA_HOME");
        ASSERT_EQ(setenv("TMPDIR", folder_.path().c_str(), 1), 0);
        ownName_ = folder_.file("limbfall-" + std::to_string(::getuid()));
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        DataFolderTest::TearDown();
    }
    // The folder chosen, checked to be a private folder of this user that the log names.
    std::string chosenAndLogged() {
        // Has to exist before path() is called, because the warning is written during that first
        // lookup.
        LogCapture log;
        const std::string chosen = DataFolder::path();
        struct stat info {};
        // lstat does not follow links, so a link to a folder fails the directory check below.
        EXPECT_EQ(::lstat(chosen.c_str(), &info), 0) << chosen;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << chosen;
        EXPECT_EQ(info.st_uid, ::getuid());
        // The mask 077 covers the bits of group and others: 0700 leaves 0, while 0750 would leave
        // 050.
        EXPECT_EQ(info.st_mode & 077, 0u) << "open to others: " << chosen;
        EXPECT_EQ(log.lines().size(), 1u);
        // The check for an empty log comes first because a failed EXPECT does not stop the test,
        // and lines()[0] must not be read when there is no line.
        EXPECT_TRUE(!log.lines().empty() && log.lines()[0].level == LogLevel::Warning &&
                    log.lines()[0].text.find(chosen) != std::string::npos)
            << (log.lines().empty() ? "no log line" : log.lines()[0].text);
        return chosen;
    }
    std::string ownName_;
};

TEST_F(HomelessDataFolderTest, WithoutHomeTheTemporaryDirectoryHoldsTheData) {
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    const std::string saved = home ? home : "";
    unsetenv("HOME");
    EXPECT_EQ(chosenAndLogged(), ownName_);
    EXPECT_FALSE(fs::exists(fs::current_path() / "limbfall-data"));
    if (home) setenv("HOME", saved.c_str(), 1);
}

TEST_F(HomelessDataFolderTest, AHomeThatCannotBeWrittenSendsTheDataToTheTemporaryDirectory) {
    // A file where the home folder's parent should be: nothing can be made below it, even as root.
    std::ofstream(folder_.file("not-a-folder")) << "x";
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    // This home would lie below a regular file, so creating it fails whatever the user's rights
    // are.
    ASSERT_EQ(setenv("HOME", folder_.file("not-a-folder/home").c_str(), 1), 0);
    EXPECT_EQ(chosenAndLogged(), ownName_);
    if (home)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(HomelessDataFolderTest, AFolderNameTakenByALinkIsNotFollowed) {
    ScratchFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(), ownName_);
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    unsetenv("HOME");
    const std::string chosen = chosenAndLogged();
    EXPECT_NE(chosen, ownName_);
    // rfind with position 0 tests for a prefix: the folder gets the usual name followed by a dash
    // and something more.
    EXPECT_EQ(chosen.rfind(ownName_ + "-", 0), 0u) << chosen;
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    if (home) setenv("HOME", saved.c_str(), 1);
}

TEST_F(DataFolderTest, LinksOutOfTheFolderAreNotFollowed) {
    ScratchFolder outside;
    // Three kinds of link that lead out: to a file that does not exist, to one that does, and to a
    // folder.
    fs::create_symlink(outside.file("secret"), folder_.file("dangling"));
    std::ofstream(outside.file("known")) << "elsewhere";
    fs::create_symlink(outside.file("known"), folder_.file("known"));
    fs::create_symlink(outside.path(), folder_.file("saves"));
    LogCapture log;
    std::string read;
    EXPECT_FALSE(DataFolder::readFile("known", read));
    EXPECT_FALSE(DataFolder::readFile("saves/known", read));
    EXPECT_FALSE(DataFolder::writeFile("saves/slot.json", "{}"));
    EXPECT_FALSE(DataFolder::makeFolder("saves/new"));
    EXPECT_FALSE(DataFolder::writeFile("dangling/inside", "x"));
    // Counts the direct read of "known" alone; the other refusals name other paths.
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Refused the data file path \"known\": a link leads out of the data "
                        "folder to \"" +
                            outside.file("known") + "\""),
              1);
    EXPECT_FALSE(fs::exists(outside.file("slot.json")));
    EXPECT_FALSE(fs::exists(outside.file("new")));
    EXPECT_FALSE(fs::exists(outside.file("secret")));

    // A link that stays inside is followed; replacing the file replaces the link, not its target.
    ASSERT_TRUE(DataFolder::makeFolder("real"));
    ASSERT_TRUE(DataFolder::writeFile("real/slot.json", "one"));
    // A relative target is resolved from the folder that holds the link, so this one stays inside.
    fs::create_symlink("real", folder_.file("alias"));
    ASSERT_TRUE(DataFolder::readFile("alias/slot.json", read));
    EXPECT_EQ(read, "one");
}

TEST_F(DataFolderTest, TheTemporaryFileIsNeverOneLaidThereInAdvance) {
    // A link planted under a predictable temporary name must not make the write land elsewhere.
    ScratchFolder outside;
    // Two names that are easy to foresee, with a fixed suffix and with the process id. A write
    // that opened either of them would create "planted" in the other folder.
    for (const std::string& guess :
         {std::string("state.bin.tmp"), "state.bin.tmp-" + std::to_string(::getpid())})
        fs::create_symlink(outside.file("planted"), folder_.file(guess));
    ASSERT_TRUE(DataFolder::writeFile("state.bin", "mine"));
    EXPECT_FALSE(fs::exists(outside.file("planted")));
    std::string read;
    ASSERT_TRUE(DataFolder::readFile("state.bin", read));
    EXPECT_EQ(read, "mine");
    // The final name must be a regular file; a planted link renamed into place would show up here.
    EXPECT_FALSE(fs::is_symlink(folder_.file("state.bin")));
}

// targetOutside gives an empty string for a path that ends inside the folder, and otherwise the
// place outside to which it leads.
TEST(DataFolderLinkTest, TargetsAreFollowedThroughEveryLinkAlsoDanglingOnes) {
    ScratchFolder folder;
    ScratchFolder outside;
    fs::create_directory(folder.file("data"));
    const std::string data = folder.file("data");
    // Goes up out of the folder and back in. Only the place where the link ends counts, not the
    // way there.
    fs::create_symlink("../data/x", folder.file("data/inside"));        // back into the folder
    fs::create_symlink(outside.file("gone"), folder.file("data/out"));  // dangling, outside
    fs::create_symlink("out", folder.file("data/chain"));               // a link to a link
    fs::create_symlink("loop", folder.file("data/loop"));               // itself
    fs::create_symlink(data, folder.file("alias"));                     // the folder itself
    EXPECT_EQ(DataFolder::targetOutside(data + "/plain", data), "");
    EXPECT_EQ(DataFolder::targetOutside(data + "/inside", data), "");
    EXPECT_EQ(DataFolder::targetOutside(data + "/out", data), outside.file("gone"));
    EXPECT_EQ(DataFolder::targetOutside(data + "/chain", data), outside.file("gone"));
    // A link to itself never reaches a target. Any answer that is not empty will do, as that
    // already means the path is not inside.
    EXPECT_NE(DataFolder::targetOutside(data + "/loop", data), "");
    // The folder may be named through a link on either side, so both paths have to be resolved
    // before they are compared.
    EXPECT_EQ(DataFolder::targetOutside(folder.file("alias") + "/plain", data), "");
    EXPECT_EQ(DataFolder::targetOutside(data + "/plain", folder.file("alias")), "");
}

}  // namespace
}  // namespace engine
