// A flush that returned true must survive the process being killed at any moment afterwards, and a
// flush cut short must leave nothing half-written. A forked child writes and flushes, reporting every
// flush that returned through a pipe; the parent kills it and checks the file.

#include "engine/ScratchFolder.h"
#include "engine/SqliteFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kReady = -1;
constexpr int kSafetyTimeoutMs = 60000;  // only for a child that hangs; never reached when sound

std::string intKey(int round, int i) { return fmt::format("r{}int{}", round, i); }
std::string textKey(int round, int i) { return fmt::format("r{}text{}", round, i); }
std::string lastKey(int round) { return fmt::format("r{}last", round); }
std::string speedKey(int round) { return fmt::format("r{}speed", round); }
std::string textValue(int i) {
    return std::string(static_cast<std::size_t>(50 + i % 200), char('a' + i % 26));
}
// Flush i deletes the text written by flush i - 3, when i % 5 == 0.
bool textDeletedBy(int i, int lastFlush) {
    int deleter = i + 3;
    return deleter % 5 == 0 && deleter <= lastFlush;
}

// The child's work: flush after flush, each one a group of writes, a deletion now and then and the
// number of the flush itself, which tells the parent what must be present.
[[noreturn]] void writeBurst(const std::string& path, int round, int writeFd, int goFd, int maxFlushes) {
    SqlitePreferenceStore store(path);
    if (!store.isOpen()) _exit(3);
    int message = kReady;
    if (write(writeFd, &message, sizeof message) != sizeof message) _exit(4);
    for (int i = 0; i < maxFlushes; ++i) {
        store.setInt(intKey(round, i), i * 7);
        store.setString(textKey(round, i), textValue(i));
        store.setFloat(speedKey(round), static_cast<float>(i) * 0.25f);
        if (i % 5 == 0 && i >= 3) store.deleteKey(textKey(round, i - 3));
        store.setInt(lastKey(round), i);
        if (!store.flush()) _exit(5);
        if (write(writeFd, &i, sizeof i) != sizeof i) _exit(6);
        char go = 0;
        if (goFd >= 0 && read(goFd, &go, 1) != 1) _exit(7);
    }
    _exit(0);
}

// One child process running writeBurst, with the pipes to talk to it.
class Child {
public:
    Child(const std::string& path, int round, bool waitsForGo, int maxFlushes) {
        int report[2];
        int go[2];
        if (pipe(report) != 0 || pipe(go) != 0) ADD_FAILURE() << "pipe";
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            close(go[1]);
            writeBurst(path, round, report[1], waitsForGo ? go[0] : -1, maxFlushes);
        }
        close(report[1]);
        close(go[0]);
        reportFd_ = report[0];
        goFd_ = go[1];
    }
    ~Child() {
        kill();
        close(reportFd_);
        close(goFd_);
    }

    /// The next number the child reported; nullopt at its end or after the safety time-out.
    std::optional<int> next() {
        pollfd p{reportFd_, POLLIN, 0};
        if (poll(&p, 1, kSafetyTimeoutMs) <= 0) {
            ADD_FAILURE() << "the child stopped reporting";
            return std::nullopt;
        }
        int value = 0;
        ssize_t got = read(reportFd_, &value, sizeof value);
        if (got != sizeof value) return std::nullopt;
        return value;
    }
    void go() {
        char byte = 1;
        if (write(goFd_, &byte, 1) != 1) ADD_FAILURE() << "cannot wake the child";
    }
    /// Kills the child (if still running) and waits for it.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the child failed with code " << WEXITSTATUS(status);
        }
        pid_ = -1;
    }
    /// After kill: every number reported before the end; returns the last one (kReady if none).
    int lastReported() {
        int last = kReady;
        while (auto value = next())
            last = *value;
        return last;
    }

private:
    pid_t pid_ = -1;
    int reportFd_ = -1;
    int goFd_ = -1;
};

// The file holds exactly what flushes 0..last of `round` wrote, for some last >= confirmed, and no
// part of any later flush.
void expectRoundIntact(const std::string& path, int round, int confirmed) {
    SCOPED_TRACE(fmt::format("round {}, confirmed flush {}", round, confirmed));
    EXPECT_EQ(queryRows(path, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    LogCapture log;
    SqlitePreferenceStore store(path);
    EXPECT_TRUE(log.lines().empty());
    int last = store.getInt(lastKey(round), kReady);
    EXPECT_GE(last, confirmed);
    EXPECT_LE(last, confirmed + 1);  // at most the one flush that was under way
    if (last >= 0) {
        EXPECT_EQ(store.getFloat(speedKey(round)), static_cast<float>(last) * 0.25f);
    }
    for (int i = 0; i <= last + 2; ++i) {
        if (i <= last) {
            EXPECT_EQ(store.getInt(intKey(round, i), -1), i * 7) << i;
            if (textDeletedBy(i, last)) {
                EXPECT_FALSE(store.hasKey(textKey(round, i))) << i;
            } else {
                EXPECT_EQ(store.getString(textKey(round, i)), textValue(i)) << i;
            }
        } else {
            EXPECT_FALSE(store.hasKey(intKey(round, i))) << i;
            EXPECT_FALSE(store.hasKey(textKey(round, i))) << i;
        }
    }
}

TEST(PreferenceDurabilityTest, EveryConfirmedFlushSurvivesAKillRightAfterIt) {
    ScratchFolder folder;
    const std::string path = folder.file("prefs.db");
    constexpr int kKillAfter = 40;
    Child child(path, 0, true, 1000);
    ASSERT_EQ(child.next(), kReady);
    for (int i = 0; i < kKillAfter; ++i) {
        ASSERT_EQ(child.next(), i);
        child.go();
    }
    ASSERT_EQ(child.next(), kKillAfter);
    child.kill();  // the child is waiting right after the flush returned

    expectRoundIntact(path, 0, kKillAfter);
    SqlitePreferenceStore store(path);
    EXPECT_EQ(store.getInt(lastKey(0), kReady), kKillAfter);
}

TEST(PreferenceDurabilityTest, AKillAtAnyMomentOfABurstLosesNoConfirmedFlush) {
    ScratchFolder folder;
    const std::string path = folder.file("prefs.db");
    Random random(20261223u);
    // Each round writes into the same file the killed rounds before it left behind, so every round
    // also starts from a file recovered after a kill.
    constexpr int kRounds = 8;
    std::vector<int> confirmedByRound;
    for (int round = 0; round < kRounds; ++round) {
        int delayUs = random.intInclusive(0, 30000);
        SCOPED_TRACE(fmt::format("kill {} us after the child was ready", delayUs));
        int confirmed = kReady;
        {
            Child child(path, round, false, 1000000);
            ASSERT_EQ(child.next(), kReady);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            child.kill();
            confirmed = child.lastReported();
        }
        expectRoundIntact(path, round, confirmed);
        confirmedByRound.push_back(confirmed);
    }
    // Later rounds and their recoveries left the earlier rounds' values alone.
    for (int round = 0; round < kRounds; ++round)
        expectRoundIntact(path, round, confirmedByRound[round]);
}

// The child of the next test: raises a counter flush by flush from whatever the file holds, the way
// the game raises the coins, and reports every value whose flush returned.
[[noreturn]] void countUp(const std::string& path, int writeFd) {
    SqlitePreferenceStore store(path);
    if (!store.canSave()) _exit(3);
    int value = store.getInt("TotalCoins", 0);
    if (write(writeFd, &value, sizeof value) != sizeof value) _exit(4);  // what it started from
    for (;;) {
        ++value;
        store.setInt("TotalCoins", value);
        store.setString("DateOfExit", fmt::format("exit after {}", value));
        if (!store.flush()) _exit(5);
        if (write(writeFd, &value, sizeof value) != sizeof value) _exit(6);
    }
}

TEST(PreferenceDurabilityTest, KillsAtRandomMomentsNeverTurnAConfirmedValueBack) {
    ScratchFolder folder;
    const std::string path = folder.file("prefs.db");
    Random random(20261224u);
    constexpr int kKills = 40;
    int onDisk = 0;  // what the file held after the last kill
    for (int kill = 0; kill < kKills; ++kill) {
        int delayUs = random.intInclusive(0, 15000);
        SCOPED_TRACE(fmt::format("kill {}, {} us after the child started counting", kill, delayUs));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(report[0]);
            countUp(path, report[1]);
        }
        close(report[1]);
        int startedFrom = -1;
        ASSERT_EQ(read(report[0], &startedFrom, sizeof startedFrom),
                  static_cast<ssize_t>(sizeof startedFrom));
        EXPECT_EQ(startedFrom, onDisk);  // the child saw everything the last one left
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        int confirmed = startedFrom;
        for (int value = 0; read(report[0], &value, sizeof value) == sizeof value;)
            confirmed = value;
        close(report[0]);

        EXPECT_EQ(queryRows(path, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
        SqlitePreferenceStore store(path);
        int now = store.getInt("TotalCoins", -1);
        EXPECT_GE(now, confirmed);      // no confirmed value went back
        EXPECT_LE(now, confirmed + 1);  // at most the flush that was under way
        if (now > 0) {
            EXPECT_EQ(store.getString("DateOfExit"), fmt::format("exit after {}", now));  // one flush, whole
        }
        onDisk = now;
    }
    EXPECT_GT(onDisk, 0);
}

}  // namespace
}  // namespace engine
