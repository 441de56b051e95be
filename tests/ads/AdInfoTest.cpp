// The saved house-advert list "CustomAdData.cad": whatever is written reads back exactly, and
// anything else (a damaged, cut or foreign file) reads as none with the reason.
#include "ads/AdInfo.h"
#include "ads/CustomAdDataHandler.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Values picked to break a careless format: a fraction with no exact binary form, a negative zero,
// a very small number, empty links, and a link that itself looks like a record line. The length 19
// covers the 18 bytes written out plus the literal's closing NUL; without a length the string
// would end at the inner NUL, after 10 bytes.
AdInfo sample() {
    AdInfo info;
    info.allowCustomAds = true;
    info.allAdsDic[0] = {0.1f, true, "https://store.limbfall.example/app/one",
                         "http://127.0.0.1:8765/Ad0.png"};
    info.allAdsDic[1] = {-0.0f, false, "", ""};
    info.allAdsDic[2] = {1e-30f, true, std::string("odd\nbytes \0 and \xc3\xa9", 19), "advert 3 x\n"};
    return info;
}

// Besides the full sample, the round trip covers a default list and one that allows adverts but
// holds none.
TEST(AdInfoTest, WhatIsWrittenReadsBackExactly) {
    for (const AdInfo& info : {sample(), AdInfo{}, AdInfo{true, {}}}) {
        std::string why;
        std::optional<AdInfo> back = AdInfo::decode(info.encode(), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, info);
        // -0.0f == 0.0f is true, so the comparison above would still pass if the sign of advert 1
        // were lost; the sign bit is compared on its own.
        for (const auto& [n, ad] : info.allAdsDic)  // the same bits, not only an equal value
            EXPECT_EQ(std::signbit(back->allAdsDic.at(n).adVersion), std::signbit(ad.adVersion));
    }
}

// Most cases change one detail of an otherwise well-formed text, so a refusal points at one rule.
// In "a link past the end" the record announces 9 bytes, but just the 4 bytes of "abc" and its
// newline follow.
TEST(AdInfoTest, ADamagedOrForeignFileReadsAsNone) {
    const std::string good = sample().encode();
    const std::string header = "Limbfall house adverts 1\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"foreign", "{\"allowCustomAds\": true}"},
        {"another version", "Limbfall house adverts 2\nallow 1\nadverts 0\n"},
        {"allow is 2", header + "allow 2\nadverts 0\n"},
        {"a leading zero", header + "allow 1\nadverts 01\n"},
        {"too many adverts", header + "allow 1\nadverts 10001\n"},
        {"a negative count", header + "allow 1\nadverts -1\n"},
        {"fewer adverts than counted", header + "allow 1\nadverts 2\nadvert 0 3f800000 1 0 0\n\n"},
        {"numbers out of order", header + "allow 1\nadverts 1\nadvert 1 3f800000 1 0 0\n\n"},
        {"a link past the end", header + "allow 1\nadverts 1\nadvert 0 3f800000 1 9 0\nabc\n"},
        {"a version that is no number", header + "allow 1\nadverts 1\nadvert 0 7fc00000 1 0 0\n\n"},
        {"a capital hex digit", header + "allow 1\nadverts 1\nadvert 0 3F800000 1 0 0\n\n"},
        {"bytes after the end", good + "x"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(AdInfo::decode(c.bytes, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // Tries each proper prefix, from no bytes up to one byte short of the whole, so the decoder
    // may not accept a list that merely looks complete so far.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::string why;
        EXPECT_FALSE(AdInfo::decode(good.substr(0, cut), why)) << "cut at " << cut;
    }
}

TEST(AdInfoTest, TheSavedFileIsReplacedAsAWholeAndADamagedOneIsLoggedAndNotUsed) {
    // The random number in the name keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("limbfall-cad-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    engine::DataFolder::setOverride(folder.string());
    engine::LogCapture log;
    EXPECT_FALSE(CustomAdDataHandler::LoadCustomAdsData());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "File not found Here: " + (folder / "CustomAdData.cad").string()));

    ASSERT_TRUE(CustomAdDataHandler::SaveCustomAdsData(sample()));
    ASSERT_TRUE(CustomAdDataHandler::SaveCustomAdsData(sample()));  // over the old one
    EXPECT_EQ(CustomAdDataHandler::LoadCustomAdsData(), sample());
    // Exactly one entry must remain after two saves: the list itself, with nothing left over from
    // writing it.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";

    // Written past the handler: the text is valid as far as it goes but stops before the advert
    // count.
    ASSERT_TRUE(engine::DataFolder::writeFile("CustomAdData.cad", "Limbfall house adverts 1\nallow 1\n"));
    EXPECT_FALSE(CustomAdDataHandler::LoadCustomAdsData());
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
        // Compares the start of the line alone, since more text may follow it.
        return l.level == engine::LogLevel::Error &&
               l.text.rfind("The saved house-advert list CustomAdData.cad cannot be read", 0) == 0;
    }));
    engine::DataFolder::setOverride("");
    std::filesystem::remove_all(folder);
}

}  // namespace
