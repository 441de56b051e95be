// The command line: good options are taken, bad ones end with status 2.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to the parser and checks the status and the options that come back. No
// status means that the game may start; a number is the exit status to end with at once, 0 for
// help and version, 2 for a mistake. This helper puts the program name in front and takes the
// arguments by value, since argv points into those strings during the call. It swallows what is
// printed, so the test that reads the messages makes the call itself.
std::optional<int> parse(std::vector<std::string> args, AppOptions& options) {
    args.insert(args.begin(), "limbfall");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto status = parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return status;
}

TEST(CommandLineTest, GoodOptionsAreTaken) {
    AppOptions o;
    EXPECT_EQ(
        parse({"--headless", "--seed", "42", "--scene", "2 Player", "--frames", "10", "--fps", "30"}, o),
        std::nullopt);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "2 Player");
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.fps, 30);
    // Options that were not given stay unset, so a run limited by frames has no limit in seconds.
    EXPECT_FALSE(o.seconds);

    AppOptions adverts;
    EXPECT_EQ(parse({"--ads", "AM.fill=0.5,UA.fill=0,AL.outcome=skipped", "--house-ads-url",
                     "http://127.0.0.1:8765/AdsSBR.plist"},
                    adverts),
              std::nullopt);
    EXPECT_EQ(adverts.ads, "AM.fill=0.5,UA.fill=0,AL.outcome=skipped");
    EXPECT_EQ(adverts.houseAdsUrl, "http://127.0.0.1:8765/AdsSBR.plist");
    // A single word in place of NET.KEY=VALUE items; \"online\" is refused further down, so it is
    // this word that is known.
    EXPECT_EQ(parse({"--ads", "offline"}, adverts), std::nullopt);
}

TEST(CommandLineTest, HelpAndVersionEndAtOnceWithSuccess) {
    AppOptions o;
    EXPECT_EQ(parse({"--help"}, o), 0);
    EXPECT_EQ(parse({"--version"}, o), 0);
}

TEST(CommandLineTest, BadOptionsAndValuesEndWithStatusTwo) {
    // Covers an unknown option, values of the wrong form or range, an option with its value left
    // out and an argument that belongs to no option.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed", "x"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--seconds", "abc"},
        {"--fps", "0"},
        {"--fps", "5000"},
        {"--scene", ""},
        {"--seed"},
        {"stray"},
        {"--data-dir", "/etc/passwd"},  // an existing file is not a folder
    };
    for (const auto& args : bad) {
        // Fresh options for each list, so nothing taken from an earlier one can affect the result.
        AppOptions o;
        EXPECT_EQ(parse(args, o), 2) << args[0];
    }
}

// Each bad value is refused before anything starts, with a message that names the option.
TEST(CommandLineTest, EveryBadValueIsNamedAndEndsWithStatusTwo) {
    ScratchFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // parser looks at it.
    std::ofstream(folder.file("a-file")) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string said;  // part of the message
    };
    // Many values sit just outside a limit or are numbers in part only. 4294967296 is 2^32, one
    // more than a 32-bit seed can hold; port 99999 is above 65535; \"5s\" and \" 7\" would pass a
    // parser that stops at the first odd character or skips blanks. The path below a-file cannot
    // become a folder because a-file is a regular file.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "5s"}, "--seconds"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames", "2.5"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", " 7"}, "--seed"},
        {{"--fps", "60.5"}, "--fps"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir", folder.file("a-file")}, "is not a folder"},
        {{"--data-dir", folder.file("a-file/below/it")}, "is not a folder"},
        {{"--settings-url", "http://a b/list.plist"}, "blanks"},
        {{"--settings-url", "http://"}, "--settings-url"},
        {{"--lookup-url", "http://[::1/json"}, "--lookup-url"},
        {{"--settings-url", "http://127.0.0.1:99999/list.plist"}, "--settings-url"},
        {{"--settings-url", "http://127.0.0.1:0x50/list.plist"}, "--settings-url"},
        {{"--lookup-url", "http://" + std::string(100000, 'a') + ".test/"}, "longer than 2048"},
        {{"--lookup-url", "file:///etc/passwd"}, "only http and https"},
        {{"--house-ads-url", "ftp://127.0.0.1/AdsSBR.plist"}, "only http and https"},
        {{"--ads", ""}, "an empty item"},
        {{"--ads", "AM.fill=2"}, "fill must be a number from 0 to 1"},
        {{"--ads", "XX.fill=1"}, "unknown network \"XX\""},
        {{"--ads", "AM.fill=0.5,AL.outcome=won"}, "outcome must be finished, skipped or failed"},
        {{"--ads", "AM.delay=" + std::string(100000, '9')}, "delay must be a number"},
        {{"--ads", "online"}, "is not NET.KEY=VALUE"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because two of the values are more than 100000 long.
        SCOPED_TRACE(c.args[0] + " " + c.args[1].substr(0, 40));
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "limbfall");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        AppOptions o;
        testing::internal::CaptureStderr();
        auto status = parseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_EQ(said.rfind("limbfall: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The very long values must not be repeated in full in the message.
        EXPECT_LT(said.size(), 400u) << "the message stays short";
    }
    // The refused folder paths must not have replaced or removed the file that stood there.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("a-file")));
}

TEST(CommandLineTest, ValuesAtTheEdgesAreTaken) {
    ScratchFolder folder;
    AppOptions o;
    // The seed is 2^32 - 1, the frame count 2^63 - 1 and the port 65535, the largest values of
    // their ranges. The address in brackets is IPv6, whose own colons must not be taken for the
    // start of the port.
    EXPECT_EQ(
        parse({"--seed", "4294967295", "--frames", "9223372036854775807", "--seconds", "0.25", "--data-dir",
               folder.file("new/and/nested"), "--settings-url", "https://127.0.0.1:65535/2020SBRn.plist",
               "--lookup-url", "http://[::1]:8765/json/?fields=status,message,countryCode"},
              o),
        std::nullopt);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.frames, 9223372036854775807L);
    EXPECT_EQ(o.seconds, 0.25);
    EXPECT_FALSE(std::filesystem::exists(folder.file("new"))) << "parsing makes no folder";
}

TEST(CommandLineTest, AnUnknownSceneEndsWithStatusTwoBeforeAnythingStarts) {
    ScratchFolder folder;
    AppOptions options;
    // The other options are in order, so the unknown scene is the one thing that can end the run.
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.scene = "PathOfNinja_99";
    testing::internal::CaptureStderr();
    int status = Application(options).run();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("limbfall: there is no scene \"PathOfNinja_99\""), std::string::npos) << said;
    // The missing store shows that the run ended before it opened anything in the data folder.
    EXPECT_FALSE(std::filesystem::exists(folder.file("data/prefs.db")));
}

}  // namespace
