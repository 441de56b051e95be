// The house adverts against a loopback server: the address list, the advert list taken over and
// saved, the rotation of the advert due next, pictures downloaded only when their version changed
// and otherwise read from the data folder, the saved list and pictures of an offline run, the
// framed and unframed pop-up and its link. Also the take-over's rules on any advert list.
#include "ads/AdInfo.h"
#include "ads/CustomAdDataHandler.h"
#include "ads/CustomAdPopup.h"
#include "ads/CustomeAdDownloader.h"
#include "core/PlistReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/data/HttpClient.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives the advert downloader and its pop-up inside an engine, with a local HTTP server in place
// of the web. Small builders make the property lists and BMP pictures; the fixture serves them and
// points the settings at the server. A test serves its adverts, calls startGame, then waits with
// prepared or runUntil for the downloads. endGame followed by startGame plays a second run on the
// same stored numbers and files. The TakeOver tests need no server: they hand a parsed list
// straight to TakeListOver.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}
// The value goes in without escaping, so it must hold no markup characters. The kind matters: a
// version written as an integer instead of a real gets the whole list refused.
std::string entry(const std::string& key, const std::string& value, const char* kind = "string") {
    return "<key>" + key + "</key><" + kind + ">" + value + "</" + kind + ">\n";
}
struct Advert {
    std::string version = "1.0";
    bool framed = true;
    std::string link = "https://store.limbfall.example/app/one";
    std::string picture;  // the address of its picture
};
// AllowCustomAd is written first because a list that has it later counts as not allowed. The
// adverts get their numbers from their order, not from the digits in their keys.
std::string advertList(const std::vector<Advert>& adverts) {
    std::string body = "<key>AllowCustomAd</key><true/>\n";
    for (std::size_t i = 0; i < adverts.size(); ++i) {
        const Advert& a = adverts[i];
        body += "<key>Ad" + std::to_string(i) + "</key><dict>" + entry("AdVersion", a.version, "real") +
                "<key>IsFramed</key>" + (a.framed ? "<true/>" : "<false/>") + entry("AdAppLink", a.link) +
                entry("AdSSLink", a.picture) + "</dict>\n";
    }
    return plist(body);
}

/// A BMP picture of `width` x `height` pixels of one colour (the decoder takes BMP as it takes PNG).
std::string bmp(int width, int height, std::uint8_t shade) {
    // BMP rows are padded to a multiple of four bytes. Width 9 needs 27 bytes: (27 + 3) / 4 * 4 =
    // 28; width 8 needs 24 and stays at 24.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string out;
    // BMP numbers are little-endian, so the low byte goes out first; u32 likewise sends its low
    // half before its high half.
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out += "BM";
    // The file header of 14 bytes and the info header of 40 make 54, which is also where the
    // pixels begin. A 9 x 4 picture adds 4 rows of 28 bytes, so its file is 166 bytes long.
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(24);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < height; ++y) {
        std::string row(static_cast<std::size_t>(rowBytes), static_cast<char>(shade));
        out += row;
    }
    return out;
}

// One engine lasts for the whole test while startGame and endGame make and remove the advert
// objects in it, so preferences and data folder carry over between runs. The log is declared
// before the engine and so outlives it.
class HouseAdvertsTest : public ::testing::Test {
protected:
    LoopbackServer server;
    std::filesystem::path folder;
    engine::LogCapture log;
    engine::Engine engine;
    engine::PreferenceStore& prefs = engine.preferences();
    std::vector<std::string> openedLinks;
    engine::SceneObject* manager = nullptr;

    HouseAdvertsTest() {
        // The random suffix keeps test processes running side by side out of each other's saved
        // lists and pictures.
        folder = std::filesystem::temp_directory_path() /
                 ("limbfall-house-ads-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        engine::DataFolder::setOverride(folder.string());
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        EXPECT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
            << error;
        engine.addModule(std::make_unique<engine::HttpClient>());
        // Cleared before the override is set; the other way round the list address would be lost
        // too.
        engine::Settings::clear();
        engine::Settings::setOverride("houseAdsListUrl", server.url("/AdsSBR.plist"));
        // Records the link instead of opening it. The handler captures this, so the destructor has
        // to take it away again.
        engine::Device::setLinkHandler([this](const std::string& link) {
            openedLinks.push_back(link);
            return true;
        });
        // Entry 28 is the one the downloader follows; entry 27 stands before it to show that the
        // first entry is not simply taken.
        server.set("/AdsSBR.plist", plist(entry("27", "ignored") + entry("28", server.url("/ads.plist"))));
    }
    ~HouseAdvertsTest() override {
        // Link handler, settings and folder override are static and would otherwise carry over
        // into the next test.
        engine::Device::setLinkHandler({});
        engine::Settings::clear();
        engine::DataFolder::setOverride("");
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    /// Serves an advert list whose pictures are /p0.bmp, /p1.bmp, ... with these versions.
    void serveAdverts(const std::vector<std::string>& versions, std::uint8_t shade = 200) {
        std::vector<Advert> adverts;
        for (std::size_t i = 0; i < versions.size(); ++i) {
            Advert a;
            a.version = versions[i];
            a.framed = i != 1;
            a.link = "https://store.limbfall.example/app/" + std::to_string(i);
            a.picture = server.url("/p" + std::to_string(i) + ".bmp");
            adverts.push_back(a);
            // The width tells the adverts apart: 8 pixels for advert 0, 9 for advert 1, 10 for
            // advert 2. The shade tells an older picture from a newer one at the same address.
            server.set("/p" + std::to_string(i) + ".bmp", bmp(8 + static_cast<int>(i), 4, shade));
        }
        server.set("/ads.plist", advertList(adverts));
    }

    /// The game starts: the advert objects of the first scene are made.
    void startGame() {
        manager = engine::SceneLoader::instantiate(engine.world(), "ads/PluginManager");
        ASSERT_NE(manager, nullptr);
    }
    /// The game ends; the next start is a new run with the same data folder and store.
    void endGame() {
        engine.world().destroy(manager);
        // The world gets a frame to act on the destroy call before the static state is reset.
        engine.runFrame();
        CustomeAdDownloader::resetStatics();
    }
    CustomeAdDownloader* downloader() const { return CustomeAdDownloader::instance.get(); }
    CustomAdPopup* popup() const { return manager->getComponent<CustomAdPopup>(); }

    // The limit is in wall time because the downloads come over a real socket. The condition is
    // tested once more after the loop, so one met in the last frame still passes. A failed ASSERT
    // leaves this helper, not the test that called it.
    void runUntil(const std::function<bool()>& done, double wallLimit = 10.0) {
        const double end = wallNow() + wallLimit;
        while (!done() && wallNow() < end)
            engine.runFrame();
        ASSERT_TRUE(done()) << "not reached within " << wallLimit << " s";
    }
    /// Runs until the advert due next is prepared; its number.
    int prepared() {
        // A picture still held from the advert before would end this wait at once, so a further
        // call in the same run belongs after showAndPrepareNext, which runs the frame that drops
        // it.
        runUntil([&] { return downloader()->customImage != nullptr; });
        return downloader()->preparedNumber();
    }
    /// Shows the prepared advert as a placement does, and asks for the next one.
    void showAndPrepareNext() {
        ASSERT_TRUE(CustomeAdDownloader::IsCustomAdReady());
        CustomeAdDownloader::ShowCustomAd();
        downloader()->prepareNext();
        engine.runFrame();  // the preparation starts (and forgets the shown picture)
    }
    std::string savedPicture(int n) const {
        std::string bytes;
        engine::DataFolder::readFile(CustomAdDataHandler::picturePath(n), bytes);
        return bytes;
    }
    int pictureRequests() const {
        return server.hits("/p0.bmp") + server.hits("/p1.bmp") + server.hits("/p2.bmp");
    }
};

TEST_F(HouseAdvertsTest, AFirstRunPreparesAdvertOneOfThreeThenTwoThenZero) {
    serveAdverts({"1.0", "1.0", "1.0"});
    startGame();
    engine.runFor(4.8);
    EXPECT_EQ(server.totalHits(), 0) << "the address list is fetched 5 s after the start";
    EXPECT_EQ(prepared(), 1);
    // The default of -1 tells a number that was never stored from a stored 0.
    EXPECT_EQ(prefs.getInt("CurrentCustomAd", -1), 1);
    EXPECT_EQ(server.hits("/AdsSBR.plist"), 1);
    EXPECT_EQ(server.hits("/ads.plist"), 1);
    // Advert 1 is 8 + 1 = 9 pixels wide; comparing whole files shows that nothing was re-encoded.
    EXPECT_EQ(savedPicture(1), bmp(9, 4, 200)) << "the picture is saved as downloaded";
    EXPECT_FLOAT_EQ(prefs.getFloat("adVersion1", 0.0f), 1.0f);
    // The saved list holds what was taken over, and reads back unchanged.
    std::optional<AdInfo> saved = CustomAdDataHandler::LoadCustomAdsData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, CustomeAdDownloader::myCustomAdInfo);
    EXPECT_EQ(saved->allAdsDic.size(), 3u);

    // Advert 1 is full screen; the pop-up shows it unframed.
    showAndPrepareNext();
    EXPECT_TRUE(popup()->custAdPopup->activeSelf());
    EXPECT_FALSE(popup()->framedLayout->activeSelf());
    EXPECT_TRUE(popup()->unframedLayout->activeSelf());
    EXPECT_EQ(popup()->unframedCustPopupImg->sprite->width(), 9);
    // The stored number moves on when the next preparation starts, ahead of the wait for picture 2
    // below.
    EXPECT_EQ(prefs.getInt("CurrentCustomAd", -1), 2);
    popup()->CloseBtnPressed();

    EXPECT_EQ(prepared(), 2);
    showAndPrepareNext();
    EXPECT_TRUE(popup()->framedLayout->activeSelf());
    EXPECT_EQ(prepared(), 0);  // after the last comes the first
    EXPECT_EQ(prefs.getInt("CurrentCustomAd", -1), 0);
}

TEST_F(HouseAdvertsTest, ARotationPastTheLastAdvertStartsAgainAtTheFirst) {
    serveAdverts({"1.0", "1.0", "1.0"});
    // Three adverts are numbered 0 to 2, so 7 is out of range. It is not wrapped by remainder,
    // which would give 7 % 3 = 1; the rotation goes back to 0.
    prefs.setInt("CurrentCustomAd", 7);
    startGame();
    EXPECT_EQ(prepared(), 0);
    EXPECT_EQ(prefs.getInt("CurrentCustomAd", -1), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cca is:- 0 myCustomAdInfo.allAdsDic.Count: 3"));
}

TEST_F(HouseAdvertsTest, AnUnchangedVersionLoadsTheSavedPictureAndARaisedOneDownloadsItAgain) {
    serveAdverts({"1.0", "1.0", "1.0"});
    startGame();
    ASSERT_EQ(prepared(), 1);
    // One request, not three: the downloader fetches just the picture of the advert that is due.
    ASSERT_EQ(pictureRequests(), 1);
    endGame();

    // A start prepares the stored number itself, so 1 brings back the advert whose picture and
    // version are already saved.
    prefs.setInt("CurrentCustomAd", 1);
    startGame();
    EXPECT_EQ(prepared(), 1);
    EXPECT_EQ(pictureRequests(), 1) << "an unchanged picture is not downloaded again";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Done Loaded img form saved source"));
    endGame();

    // Shade 90 in place of 200 makes the new file differ from the saved one, so the byte
    // comparison below can tell them apart.
    serveAdverts({"1.0", "1.5", "1.0"}, 90);
    prefs.setInt("CurrentCustomAd", 1);
    startGame();
    EXPECT_EQ(prepared(), 1);
    // The count runs on across the runs: one download in the first, none in the second, one here.
    EXPECT_EQ(server.hits("/p1.bmp"), 2);
    EXPECT_EQ(savedPicture(1), bmp(9, 4, 90)) << "the new picture replaces the old file";
    EXPECT_FLOAT_EQ(prefs.getFloat("adVersion1", 0.0f), 1.5f);
}

TEST_F(HouseAdvertsTest, APictureThatCannotBeHadLeavesTheOlderSavedPictureOnShow) {
    serveAdverts({"1.0", "1.0", "1.0"});
    startGame();
    ASSERT_EQ(prepared(), 1);
    const std::string older = savedPicture(1);
    endGame();

    // Both passes can offer version 2.0 because a failure leaves the stored version at 1.0, so the
    // second pass sees a raised version again.
    for (const char* failure : {"missing", "not a picture"}) {
        SCOPED_TRACE(failure);
        serveAdverts({"1.0", "2.0", "1.0"});
        // serveAdverts has just put a good picture at this address, so the broken answer must be
        // set after it. One failure lies in the HTTP status, the other in bytes that do not
        // decode.
        if (std::string(failure) == "missing")
            server.set("/p1.bmp", "gone", 404);
        else
            server.set("/p1.bmp", "these bytes are no picture");
        prefs.setInt("CurrentCustomAd", 1);
        startGame();
        EXPECT_EQ(prepared(), 1);
        EXPECT_EQ(downloader()->customImage->width(), 9) << "not the older picture";
        EXPECT_EQ(savedPicture(1), older);
        EXPECT_FLOAT_EQ(prefs.getFloat("adVersion1", 0.0f), 1.0f) << "the version of a picture not had";
        endGame();
    }
}

TEST_F(HouseAdvertsTest, AnOfflineRunUsesTheSavedListAndPictures) {
    serveAdverts({"1.0", "1.0", "1.0"});
    startGame();
    ASSERT_EQ(prepared(), 1);
    endGame();

    engine::Settings::setOverride("houseAdsListUrl", LoopbackServer::unreachableUrl("/AdsSBR.plist"));
    // Advert 1 is the one whose picture the first run saved.
    prefs.setInt("CurrentCustomAd", 1);
    // The server is still up and the saved list points to it, so an unchanged count shows that the
    // picture came from the data folder.
    const int hits = server.totalHits();
    startGame();
    EXPECT_EQ(prepared(), 1);
    EXPECT_EQ(server.totalHits(), hits);
    EXPECT_TRUE(CustomeAdDownloader::haveCustomeAdData);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Loaded data from saved file"));
    EXPECT_TRUE(CustomeAdDownloader::IsCustomAdReady());
}

TEST_F(HouseAdvertsTest, ADamagedSavedListReadsAsNone) {
    // The text announces nine adverts and then ends, so the damage lies after a well-formed
    // beginning.
    ASSERT_TRUE(
        engine::DataFolder::writeFile("CustomAdData.cad", "Limbfall house adverts 1\nallow 1\nadverts 9"));
    engine::Settings::setOverride("houseAdsListUrl", LoopbackServer::unreachableUrl("/AdsSBR.plist"));
    startGame();
    // Waits for either outcome, so that a wrongly accepted list fails on the checks below instead
    // of running out of time. rfind with position 0 tests for a prefix.
    runUntil([&] {
        return log.contains(engine::LogLevel::Error, "Done Loaded img form saved source") ||
               std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
                   return l.text.rfind("The saved house-advert list CustomAdData.cad cannot be read", 0) == 0;
               });
    });
    EXPECT_FALSE(CustomeAdDownloader::haveCustomeAdData);
    engine.runFor(1.0);
    EXPECT_FALSE(CustomeAdDownloader::IsCustomAdReady());
}

TEST_F(HouseAdvertsTest, ATapOnThePictureOpensItsLinkAndAnAdvertWithoutALinkClosesThePopup) {
    // A first run begins at advert 1, so the second entry, the one without a link, comes up first.
    std::vector<Advert> adverts(2);
    adverts[0].picture = server.url("/p0.bmp");
    adverts[1].picture = server.url("/p1.bmp");
    // An empty link is not a missing one: without the key the advert would get the fallback
    // address from the settings.
    adverts[1].link = "";
    server.set("/p0.bmp", bmp(4, 4, 10));
    server.set("/p1.bmp", bmp(4, 4, 20));
    server.set("/ads.plist", advertList(adverts));
    startGame();
    ASSERT_EQ(prepared(), 1);  // the advert without a link
    showAndPrepareNext();
    popup()->custPopupLinkBtn->click();
    EXPECT_FALSE(popup()->custAdPopup->activeSelf());
    EXPECT_TRUE(openedLinks.empty());

    ASSERT_EQ(prepared(), 0);
    showAndPrepareNext();
    popup()->custPopupLinkBtn->click();
    // Exactly one entry: the tap on the advert without a link added nothing.
    EXPECT_EQ(openedLinks, std::vector<std::string>{"https://store.limbfall.example/app/one"});
    EXPECT_TRUE(popup()->custAdPopup->activeSelf()) << "the pop-up stays open";
    popup()->closeBtnFramed->click();
    EXPECT_FALSE(popup()->custAdPopup->activeSelf());
}

TEST_F(HouseAdvertsTest, WithoutAnAddressNothingIsRequested) {
    serveAdverts({"1.0"});
    engine::Settings::clear();  // the shipped default: no address
    startGame();
    engine.runFor(8.0);
    EXPECT_EQ(server.totalHits(), 0);
    // The server's count cannot see a request sent to another address; the client's own count
    // covers one still under way.
    EXPECT_EQ(engine::HttpClient::current()->inFlight(), 0u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "House adverts are off: no address of their address list is set"));
    EXPECT_FALSE(CustomeAdDownloader::IsCustomAdReady());
}

TEST_F(HouseAdvertsTest, AnAdvertListThatCannotBeFetchedOrNamedShowsNoHouseAdvert) {
    // Each case breaks one answer of a server that is otherwise in order. A null line stands for a
    // download error, which is matched by its beginning alone.
    const struct {
        const char* name;
        std::function<void()> serve;
        const char* line;
    } cases[] = {
        {"no entry 28", [&] { server.set("/AdsSBR.plist", plist(entry("27", "x"))); },
         "Return due to given sbr number is not in the ad sbr list"},
        {"entry 28 not a string", [&] { server.set("/AdsSBR.plist", plist(entry("28", "5", "integer"))); },
         "Return due to given sbr number is not in the ad sbr list"},
        {"advert list missing", [&] { server.set("/ads.plist", "gone", 404); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveAdverts({"1.0"});
        // Restores entry 28, which an earlier case replaced and serveAdverts does not touch.
        server.set("/AdsSBR.plist", plist(entry("28", server.url("/ads.plist"))));
        c.serve();
        // The first two cases wait for the same line, so a line left from the first would end the
        // second one's wait too early.
        log.clear();
        startGame();
        runUntil([&] {
            return std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) {
                return c.line ? l.text == c.line : l.text.rfind("Failed to download with error:- ", 0) == 0;
            });
        });
        engine.runFor(0.5);
        EXPECT_FALSE(CustomeAdDownloader::haveCustomeAdData);
        EXPECT_FALSE(CustomeAdDownloader::IsCustomAdReady());
        endGame();
    }
}

// ---- Taking an advert list over ---------------------------------------------------------------------

struct TakeOverCase {
    const char* name;
    std::string body;
    // False means that the whole list is refused; allowed and adverts are then not compared.
    bool takenOver;
    // A list can be taken over and still be switched off; it then holds no adverts.
    bool allowed;
    std::size_t adverts;
};

class TakeOverTest : public ::testing::TestWithParam<TakeOverCase> {};

TEST_P(TakeOverTest, TheListIsTakenOverInDocumentOrderAsItsRulesSay) {
    engine::Settings::clear();
    PlistReader list;
    ASSERT_TRUE(list.Load(plist(GetParam().body))) << list.error();
    std::string why;
    std::optional<AdInfo> info = CustomeAdDownloader::TakeListOver(list, why);
    ASSERT_EQ(info.has_value(), GetParam().takenOver) << why;
    if (!info) {
        EXPECT_FALSE(why.empty());
        return;
    }
    EXPECT_EQ(info->allowCustomAds, GetParam().allowed);
    EXPECT_EQ(info->allAdsDic.size(), GetParam().adverts);
    // The numbers must run from 0 without gaps. With the keys A and B the map has to hold 0 and 1.
    for (std::size_t i = 0; i < info->allAdsDic.size(); ++i)
        EXPECT_TRUE(info->allAdsDic.count(static_cast<int>(i))) << "advert " << i << " missing";
}

const std::string kAd = "<key>A</key><dict><key>AdVersion</key><real>1</real></dict>\n";
const std::string kAllow = "<key>AllowCustomAd</key><true/>\n";

// Three results are covered: adverts taken, a list taken over but switched off, and a list refused
// for a value of the wrong type. An empty dictionary still counts as an advert, while one bad
// advert refuses the list together with the good one before it. The case names become test names,
// so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, TakeOverTest,
    ::testing::Values(
        TakeOverCase{"Allowed", kAllow + kAd + "<key>B</key><dict></dict>\n", true, true, 2},
        TakeOverCase{"NotAllowed", "<key>AllowCustomAd</key><false/>\n" + kAd, true, false, 0},
        TakeOverCase{"AllowNotFirst", kAd + kAllow, true, false, 0},
        // A key given again keeps its first place and takes the later value: the switch is off.
        TakeOverCase{"ALaterFalseSwitchesTheListOff", kAllow + kAd + "<key>AllowCustomAd</key><false/>\n",
                     true, false, 0},
        TakeOverCase{"AnAdvertNotADictionary", kAllow + kAd + "<key>B</key><string>x</string>\n", false,
                     false, 0},
        TakeOverCase{"AnIntegerVersion",
                     kAllow + "<key>A</key><dict><key>AdVersion</key><integer>1</integer></dict>\n", false,
                     false, 0},
        TakeOverCase{"AFrameFlagThatIsText",
                     kAllow + "<key>A</key><dict><key>IsFramed</key><string>yes</string></dict>\n", false,
                     false, 0},
        TakeOverCase{"AllowNotABoolean", "<key>AllowCustomAd</key><string>true</string>\n" + kAd, false,
                     false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeOverDefaultsTest, MissingKeysTakeTheirDefaults) {
    engine::Settings::clear();
    // Must be set before TakeListOver, which takes the missing link from it.
    engine::Settings::setOverride("houseAdFallbackAppLink", "https://store.limbfall.example/");
    PlistReader list;
    ASSERT_TRUE(list.Load(plist(kAllow + "<key>A</key><dict></dict>\n")));
    std::string why;
    std::optional<AdInfo> info = CustomeAdDownloader::TakeListOver(list, why);
    // Cleared ahead of the ASSERT, which would return from the test and leave the fallback link
    // set for later ones.
    engine::Settings::clear();
    ASSERT_TRUE(info) << why;
    const CustomAdInfo& ad = info->allAdsDic.at(0);
    EXPECT_FLOAT_EQ(ad.adVersion, 0.0f);
    EXPECT_TRUE(ad.isFramed);
    EXPECT_EQ(ad.adStoreLink, "https://store.limbfall.example/");
    EXPECT_EQ(ad.adSsLink, "");
}

}  // namespace
