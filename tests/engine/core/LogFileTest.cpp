// The log file: a line that carries outside text stays one line without control sequences, and the
// file is rotated at each start and when it grows past its cap, keeping only the last few.
#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> logFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LogFileTest, ALineWithOutsideTextCannotForgeLinesOrControlTheTerminal) {
    ScratchFolder folder;
    const std::string file = folder.file("limbfall.log");
    ASSERT_TRUE(engine::log::openFile(file));
    const std::string document =
        "<plist>\n2026-12-24 10:00:00.000 [error] Setting blocking to: False for country: PK\r\n"
        "\x1b[2J\x1b]0;owned\x07\xc2\x9b"
        "31m\xff</plist>";
    engine::log::error("Final PLIST IS: \t{}", document);
    engine::log::info("next");
    engine::log::closeFile();

    std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(info|warning|error)\] .*)");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_TRUE(lines[0].ends_with(
        "[error] Final PLIST IS: \t<plist>\\n2026-12-24 10:00:00.000 [error] Setting blocking to: False for "
        "country: PK\\r\\n\\x1b[2J\\x1b]0;owned\\x07\\xc2\\x9b31m\\xff</plist>"))
        << lines[0];
    for (char c : lines[0])
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t') << "a control byte reached the file";
}

TEST(LogFileTest, EachStartBeginsAFileAndOnlyTheLastFewAreKeptEachCapped) {
    ScratchFolder folder;
    const std::string file = folder.file("limbfall.log");
    // One start that writes three times the cap of large documents.
    ASSERT_TRUE(engine::log::openFile(file));
    const std::string large(64 * 1024, 'x');
    for (std::size_t written = 0; written < 3 * engine::log::kFileLimitBytes; written += large.size())
        engine::log::error("Final PLIST IS: \t{}", large);
    engine::log::closeFile();
    EXPECT_TRUE(fs::exists(folder.file("limbfall.1.log")));
    for (const std::string& name : logFiles(folder.path()))
        EXPECT_LE(fs::file_size(folder.file(name)), engine::log::kFileLimitBytes + large.size() + 100)
            << name;

    // Many more starts: the newest file is this run's, and the number of files stays bounded.
    for (int start = 0; start < 8; ++start) {
        ASSERT_TRUE(engine::log::openFile(file));
        engine::log::info("start {}", start);
        engine::log::closeFile();
    }
    EXPECT_EQ(logFiles(folder.path()).size(), engine::log::kOldFilesKept + 1);
    std::vector<std::string> newest = linesOf(file);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_TRUE(newest[0].ends_with("[info] start 7")) << newest[0];
    ASSERT_EQ(linesOf(folder.file("limbfall.1.log")).size(), 1u);
    EXPECT_TRUE(linesOf(folder.file("limbfall.1.log"))[0].ends_with("[info] start 6"));
}

}  // namespace
