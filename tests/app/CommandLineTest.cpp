// The command line: good options are taken, bad ones end with status 2.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    EXPECT_FALSE(o.seconds);
}

TEST(CommandLineTest, HelpAndVersionEndAtOnceWithSuccess) {
    AppOptions o;
    EXPECT_EQ(parse({"--help"}, o), 0);
    EXPECT_EQ(parse({"--version"}, o), 0);
}

TEST(CommandLineTest, BadOptionsAndValuesEndWithStatusTwo) {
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
        AppOptions o;
        EXPECT_EQ(parse(args, o), 2) << args[0];
    }
}

}  // namespace
