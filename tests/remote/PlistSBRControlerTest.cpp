// The remote settings controller against a loopback server: fallbacks without a network, taking
// over the info document, the version rules of the game-data slots, the country gate, the log lines
// with their levels, and the hand-over to the game-data store.
#include "core/SharedPreferences.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/HttpClient.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Script.h"
#include "remote/PlistDataBinary.h"
#include "remote/PlistSBRControler.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::LogLine;

// Runs a real engine frame by frame against a loopback HTTP server and compares what each scenario
// leaves behind: the controller's fields, the stored preferences, the captured log and the
// server's hit counts. SetUp points both addresses at the server; a test then scripts the replies
// and seeds preferences, and only after that calls startGame, because the frames that follow send
// the requests. runUntil turns frames until a condition holds or a time limit passes. The blocking
// flag, the controller instance and the store's dictionary are static, so SetUp and each loop over
// cases call resetStatics first. The last test needs no controller and drives the store directly.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An empty body still gives a well-formed document with an empty dictionary, which is how a test
// tells "no keys" apart from "unreadable".
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}
// The value goes in as it stands, without escaping, so a value holding & or < would change the
// markup. `kind` is the element name: key("rateCounter", "7", "integer") writes an integer
// element, while leaving it out writes a string element.
std::string key(const std::string& k, const std::string& v, const char* kind = "string") {
    return "\t<key>" + k + "</key>\n\t<" + kind + ">" + v + "</" + kind + ">\n";
}

class PlistSBRControlerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the engine goes before the log capture and the
    // server it may still be using. `prefs` refers into `engine` and has to be declared after it.
    LoopbackServer server;
    engine::LogCapture log;
    engine::Engine engine;
    engine::PreferenceStore& prefs = engine.preferences();
    // Borrowed: the world owns the component through its scene object, so this pointer dangles
    // once that object is destroyed. Tests that start several controllers replace it with each
    // startGame.
    PlistSBRControler* controller = nullptr;

    void SetUp() override {
        PlistSBRControler::resetStatics();
        engine::Settings::clear();
        // Overrides win over values loaded from a file, and a later override of the same key
        // replaces this one, so a test may still swap in an unreachable address before startGame.
        engine::Settings::setOverride("settingsListUrl", server.url("/2020SBRn.plist"));
        engine::Settings::setOverride("countryLookupUrl",
                                      server.url("/json/?fields=status,message,countryCode"));
        engine.addModule(std::make_unique<engine::HttpClient>());
    }
    // The settings are shared by the whole process; without this the next test would inherit
    // addresses of a server that is gone.
    void TearDown() override { engine::Settings::clear(); }

    // A settings list naming the info document and the game-data documents of `slots`.
    void serveList(const std::vector<int>& slots = {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        // The controller looks for the info document's address under key "142". Without that key
        // it stops, as ListWithoutTheInfoKeyEndsTheRunSilently shows.
        std::string body = key("142", server.url("/info.plist"));
        // Slot n is listed under key 73 + n: slot 0 is "73", slot 2 is "75" and slot 8 is "81".
        for (int slot : slots)
            body += key(std::to_string(73 + slot), server.url("/data/" + std::to_string(slot) + ".plist"));
        server.set("/2020SBRn.plist", plist(body));
        // All nine documents are served even when `slots` leaves some out. A hit count of 0 for an
        // unlisted slot then shows that it was not asked for.
        for (int slot = 0; slot < 9; ++slot)
            server.set("/data/" + std::to_string(slot) + ".plist", "game data " + std::to_string(slot));
    }
    // Registered by path alone; the lookup address carries a query after it and still counts as a
    // hit on "/json/". Tests compare the logged reply with this exact text, so its spacing and key
    // order matter.
    void serveCountry(const std::string& code) {
        server.set("/json/", "{\"status\":\"success\",\"countryCode\":\"" + code + "\"}");
    }

    // The object of the start scene: the controller with the game-data store beside it.
    void startGame() {
        engine::SceneObject* start = engine.world().createObject("StartScreen");
        controller = start->addComponent<PlistSBRControler>();
        // The store has to exist when the controller hands over its texts, since a hand-over
        // without a store is refused and isDataSet would stay false.
        start->addComponent<PlistDataBinary>();
    }
    // The condition is checked before each frame, so no frame runs if it already holds, and once
    // more at the end, so it must be free of side effects. The limit is real time because the
    // requests go over real sockets. A failed ASSERT here leaves only this helper; the calling
    // test carries on with its own checks.
    void runUntil(const std::function<bool()>& done, double wallLimit = 10.0) {
        double end = wallNow() + wallLimit;
        while (!done() && wallNow() < end)
            engine.runFrame();
        ASSERT_TRUE(done()) << "not reached within " << wallLimit << " s";
    }
    // Matches only at the start of a line: rfind with position 0 cannot find the text further in.
    // A document that is logged whole and happens to contain these words therefore does not count
    // as a decision.
    bool blockLineSeen() const {
        for (const LogLine& l : log.lines())
            if (l.text.rfind("Setting blocking to: ", 0) == 0) return true;
        return false;
    }
    // The country decision and the hand-over of the nine slots are separate results, and either
    // may come last. Tests in which one of them does not happen, or does not matter, must wait
    // with runUntil instead, or they would run into the time limit.
    void runUntilSettled() {
        runUntil([&] { return blockLineSeen() && PlistDataBinary::isDataSet; });
    }
    std::vector<std::string> linesStartingWith(LogLevel level, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const LogLine& l : log.lines())
            if (l.level == level && l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    // The defaults -1 and "unset" are values no test expects, so a key that was never written
    // shows up as a mismatch and does not pass for a stored 0.
    void expectStored(int startup, int pause, int lose, int win, int counter, const std::string& canRate) {
        EXPECT_EQ(prefs.getInt("StartupAds", -1), startup);
        EXPECT_EQ(prefs.getInt("PauseAds", -1), pause);
        EXPECT_EQ(prefs.getInt("GameLoseAds", -1), lose);
        EXPECT_EQ(prefs.getInt("GameWinAds", -1), win);
        EXPECT_EQ(prefs.getInt("rateCounter", -1), counter);
        EXPECT_EQ(prefs.getString("canRate", "unset"), canRate);
    }
};

TEST_F(PlistSBRControlerTest, FirstStartWithoutNetworkStoresFallbacksAndBlocksAsPK) {
    // Kept in a variable because the same address is expected back in ipLoockUpAddress below: with
    // no info document, the controller takes the one from the settings.
    const std::string lookup = LoopbackServer::unreachableUrl("/json/");
    engine::Settings::setOverride("settingsListUrl", LoopbackServer::unreachableUrl("/2020SBRn.plist"));
    engine::Settings::setOverride("countryLookupUrl", lookup);
    startGame();
    runUntilSettled();

    // These are the values for a document that could not be had. A readable document that merely
    // lacks the keys gives 1, 9 and "YES" instead, as
    // InfoDocumentWithoutKeysUsesTheValuesForMissingKeys checks; the two sets must not be mixed
    // up.
    expectStored(0, 0, 0, 0, 5, "NO");
    EXPECT_EQ(controller->policyPopup, "NO");
    EXPECT_EQ(controller->ipLoockUpAddress, lookup);  // the built-in address
    EXPECT_EQ(controller->blockedCountries, (std::vector<std::string>{"IN", "PK"}));
    EXPECT_EQ(controller->ipDat.countryCode, "PK");
    EXPECT_EQ(controller->ipDat.status, "success");
    EXPECT_TRUE(PlistSBRControler::blockAds);
    EXPECT_FALSE(prefs.hasKey("MyCountryCodeis"));  // the fallback country is not kept

    // The request's error text at error level, then the Part's lines in order and at their levels.
    std::vector<LogLine> remote;
    // The filter drops both "loading data" and "don loading data", since the second contains the
    // first. Those eighteen lines come from the store and would shift the positions checked below.
    for (const LogLine& l : log.lines())
        if (l.text.find("loading data") == std::string::npos) remote.push_back(l);
    // ASSERT rather than EXPECT, because the lines after it index into the vector. Six lines are
    // due: the request's error, the failure notice, two blocked countries, the lookup's error and
    // the decision.
    ASSERT_GE(remote.size(), 6u);
    EXPECT_EQ(remote[0].level, LogLevel::Error);
    EXPECT_FALSE(remote[0].text.empty());
    EXPECT_EQ(remote[1], (LogLine{LogLevel::Info, "failed to Getting sbr url"}));
    EXPECT_EQ(remote[2], (LogLine{LogLevel::Error, "Blocked Countries for ads are: IN"}));
    EXPECT_EQ(remote[3], (LogLine{LogLevel::Error, "Blocked Countries for ads are: PK"}));
    EXPECT_EQ(linesStartingWith(LogLevel::Error, "It was encountered with an error: ").size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: True for country: PK"));

    // Every slot counts as done: the nine empty texts reach the game-data store.
    EXPECT_EQ(controller->dfData, std::vector<std::string>(9));
    EXPECT_EQ(PlistDataBinary::dataDictionary.size(), 9u);
    EXPECT_EQ(log.count(LogLevel::Info, "loading data"), 9);
    EXPECT_EQ(log.count(LogLevel::Info, "don loading data"), 9);
}

TEST_F(PlistSBRControlerTest, TakesOverTheInfoDocumentAndDownloadsChangedSlots) {
    serveList({0, 1, 3, 4, 5, 6, 7, 8});  // no "75": slot 2 has no address
    // The value " 1 " is padded on purpose: the spaces around a number are ignored, so PauseAds is
    // expected as 1.
    std::string info = key("Show_Popup_Ads", "0", "integer") + key("Show_Pause_Ads", " 1 ", "integer") +
                       key("Show_GameOver_Ads", "0", "integer") + key("Show_GameWin_Ads", "1", "integer") +
                       key("CanRate_", "MAYBE") + key("Policypop", "LATER") +
                       key("rateCounter", "7", "integer") +
                       key("IpLookupAddress", server.url("/json/?fields=status,message,countryCode")) +
                       key("BlockedCountries", "DE+FR");
    // R3 "v0.0" equals the comparison's default, R6 equals the stored version, R5 is missing.
    for (int slot : {0, 1, 2, 4, 7, 8})
        info += key("R" + std::to_string(slot), "V1." + std::to_string(slot));
    info += key("R3", "v0.0") + key("R6", "V2.0");
    server.set("/info.plist", plist(info));
    server.set("/data/4.plist", "gone", 404);  // a slot that fails to download
    serveCountry("DE");
    // Has to be stored before startGame. The document's R6 is also "V2.0", so slot 6 counts as
    // unchanged and is not downloaded.
    prefs.setString("PlistVersionR6", "V2.0");
    startGame();
    runUntilSettled();

    expectStored(0, 1, 0, 1, 7, "MAYBE");
    EXPECT_EQ(controller->policyPopup, "LATER");
    // The popup text lives only in the controller's field; unlike canRate it is not written to the
    // preferences.
    EXPECT_FALSE(prefs.hasKey("Policypop"));
    EXPECT_EQ(controller->blockedCountries, (std::vector<std::string>{"DE", "FR"}));
    EXPECT_EQ(prefs.getString("MyCountryCodeis"), "DE");
    EXPECT_TRUE(PlistSBRControler::blockAds);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: True for country: DE"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "ipdat is {\"status\":\"success\",\"countryCode\":\"DE\"}"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Final PLIST IS: \t" + plist(info)));

    EXPECT_EQ(PlistSBRControler::plistVersion[3], "v0.0");
    EXPECT_EQ(PlistSBRControler::plistVersion[5], "V0.0");  // the stored version's default
    EXPECT_EQ(PlistSBRControler::plistVersion[0], "V1.0");
    EXPECT_EQ(log.count(LogLevel::Info, "File not download because versionis old."), 2);  // slots 3 and 6
    // The document gives slot 2 a new version, "V1.2", but the list has no address for it, so
    // nothing is requested.
    EXPECT_EQ(server.hits("/data/2.plist"), 0);
    EXPECT_EQ(server.hits("/data/3.plist"), 0);
    EXPECT_EQ(server.hits("/data/6.plist"), 0);
    // R5 is missing, so the slot takes the stored version's default "V0.0". That differs in case
    // from the comparison's "v0.0", and the difference alone triggers the download.
    EXPECT_EQ(server.hits("/data/5.plist"), 1);
    // Only a request that was made and went wrong counts: slot 2, which has no address, adds no
    // failure line.
    EXPECT_EQ(log.count(LogLevel::Info, "--->> download Fail. <<---"), 1);  // slot 4
    EXPECT_TRUE(log.contains(LogLevel::Error, "5- Final PLIST IS: \tgame data 5"));
    // The position in this list is the slot number, so slots without a text keep an empty entry: 2
    // has no address, 3 and 6 are unchanged and 4 failed. Dropping the empty ones would move "game
    // data 5" to the wrong slot.
    EXPECT_EQ(controller->dfData,
              (std::vector<std::string>{"game data 0", "game data 1", "", "", "", "game data 5", "",
                                        "game data 7", "game data 8"}));

    // The store received the hand-over; its records and maps keep their initial state.
    ASSERT_TRUE(PlistDataBinary::instance);
    for (const auto& record : PlistDataBinary::instance->pldvar) {
        ASSERT_TRUE(record);
        EXPECT_EQ(record->version, "V0.0");
        EXPECT_TRUE(record->plistTargets.empty() && record->plistTargets2.empty() &&
                    record->kitchenUpgradePrices.empty() && record->productUpgradePrices.empty());
    }
    EXPECT_EQ(PlistDataBinary::dataDictionary, std::vector<PlistDataBinary::StringMap>(9));
}

TEST_F(PlistSBRControlerTest, InfoDocumentWithoutKeysUsesTheValuesForMissingKeys) {
    // All nine slots are listed, so each one that is not downloaded would show as a missing hit
    // below.
    serveList();
    server.set("/info.plist", plist(""));
    serveCountry("IN");
    startGame();
    runUntilSettled();

    expectStored(1, 1, 1, 1, 9, "YES");
    EXPECT_EQ(controller->policyPopup, "YES");
    // With no IpLookupAddress in the document the controller uses the address from the settings,
    // here the override made in SetUp.
    EXPECT_EQ(controller->ipLoockUpAddress, server.url("/json/?fields=status,message,countryCode"));
    EXPECT_EQ(controller->blockedCountries, (std::vector<std::string>{"IN", "PK"}));
    EXPECT_TRUE(PlistSBRControler::blockAds);
    for (int slot = 0; slot < 9; ++slot)  // "V0.0" from the store's default differs from "v0.0"
        EXPECT_EQ(server.hits("/data/" + std::to_string(slot) + ".plist"), 1) << slot;
    EXPECT_EQ(server.hits("/json/"), 1);
}

TEST_F(PlistSBRControlerTest, EmptyBlockedListBlocksNobody) {
    serveList({});
    // The key is present but empty, which is not the same as missing: a missing key would bring
    // back the list IN and PK, and PK would then be blocked.
    server.set("/info.plist", plist(key("BlockedCountries", "")));
    serveCountry("PK");
    startGame();
    runUntilSettled();
    // Splitting an empty text gives one empty entry, not an empty list. That is why exactly one
    // "Blocked Countries" line is logged, with nothing after the colon, and why "PK" matches no
    // entry.
    EXPECT_EQ(controller->blockedCountries, std::vector<std::string>{""});
    EXPECT_EQ(log.count(LogLevel::Error, "Blocked Countries for ads are: "), 1);
    EXPECT_FALSE(PlistSBRControler::blockAds);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: False for country: PK"));
}

TEST_F(PlistSBRControlerTest, SavedCountryIsUsedWithoutALookupEvenWhenBlocked) {
    serveList({});
    server.set("/info.plist", plist(key("BlockedCountries", "IN+PK")));
    // A decoy: if the lookup were made after all, the country would become DE, which is not on the
    // list, and the checks on blockAds and countryCode would fail along with the hit count.
    serveCountry("DE");
    prefs.setString("MyCountryCodeis", "PK");
    startGame();
    runUntilSettled();
    EXPECT_EQ(server.hits("/json/"), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting the saved country to ipdat."));
    EXPECT_TRUE(PlistSBRControler::blockAds);
    EXPECT_EQ(controller->ipDat.countryCode, "PK");
}

TEST_F(PlistSBRControlerTest, ListWithoutTheInfoKeyEndsTheRunSilently) {
    server.set("/2020SBRn.plist", plist(key("73", server.url("/data/0.plist"))));
    prefs.setInt("StartupAds", 1);  // a value of an earlier run stays
    startGame();
    // Nothing marks the end of a silent run, so the test waits for the one request and for the
    // engine to pass 120 frames, which gives unwanted requests or log lines time to appear.
    runUntil([&] { return server.hits("/2020SBRn.plist") == 1 && engine.time().frameCount() > 120; });
    EXPECT_EQ(prefs.getInt("StartupAds", -1), 1);
    EXPECT_FALSE(prefs.hasKey("PauseAds"));
    EXPECT_EQ(server.totalHits(), 1);  // no info document, no slot, no lookup
    EXPECT_FALSE(blockLineSeen());
    EXPECT_FALSE(PlistSBRControler::blockAds);
    EXPECT_FALSE(PlistDataBinary::isDataSet);
    EXPECT_EQ(PlistDataBinary::dataDictionary.size(), 0u);  // no hand-over
}

TEST_F(PlistSBRControlerTest, UnreachableInfoDocumentFallsBack) {
    serveList();
    server.set("/info.plist", "missing", 404);
    serveCountry("DE");
    startGame();
    runUntilSettled();
    // One failure line for the info document. The slots add none, because without the document
    // they are not tried.
    EXPECT_EQ(log.count(LogLevel::Info, "--->> download Fail. <<---"), 1);
    expectStored(0, 0, 0, 0, 5, "NO");
    EXPECT_FALSE(PlistSBRControler::blockAds);  // DE is not on "IN+PK"
    EXPECT_EQ(server.hits("/json/"), 1);        // the built-in address
    // The list was read and named all nine addresses, yet no slot is fetched: without the info
    // document there are no versions to go by.
    for (int slot = 0; slot < 9; ++slot)
        EXPECT_EQ(server.hits("/data/" + std::to_string(slot) + ".plist"), 0);
}

// A settings list or info document that cannot be read counts as one that could not be fetched:
// the failure is logged and the fallbacks are stored, so the switches of an earlier run do not stay
// on with nothing to confirm them, and the country is still decided.
TEST_F(PlistSBRControlerTest, UnreadableDocumentsAreLoggedAndTakeTheFallbacks) {
    // `errorPart` is searched for anywhere in an error line, so it only needs the part that tells
    // this failure from the others.
    struct Case {
        const char* name;
        std::string list;  // empty: a good list
        std::string info;
        const char* errorPart;
    };
    for (const Case& c : {
             // The first two cases already fail at the list, so their info text stays empty. The
             // later ones leave `list` empty to get a good one and fail at the info document. In
             // the last, 99999999999 consists of digits only but is far above 2147483647, the
             // largest 32-bit int, so it is refused as a number.
             Case{"list key twice", plist(key("142", "a") + key("142", "b")), "",
                  "The settings list cannot be read"},
             Case{"list that is no list", "<html><body>Moved</body></html>", "",
                  "The settings list cannot be read: it holds no settings"},
             Case{"info key without value", "", plist(key("a", "1") + "<key>b</key>"),
                  "The info document cannot be read"},
             Case{"info key twice", "", plist(key("rateCounter", "1") + key("rateCounter", "2")),
                  "The info document cannot be read"},
             Case{"switch not a number", "", plist(key("Show_Pause_Ads", "yes", "integer")),
                  "\"Show_Pause_Ads\" is not a number"},
             Case{"counter out of range", "", plist(key("rateCounter", "99999999999", "integer")),
                  "\"rateCounter\" is not a number"},
         }) {
        SCOPED_TRACE(c.name);
        PlistSBRControler::resetStatics();
        // The waits below look for log lines; lines left from the previous case would satisfy them
        // before this one has done anything.
        log.clear();
        engine::World& world = engine.world();
        if (controller) world.destroy(&controller->object());
        engine.runFrame();
        server.set("/2020SBRn.plist", c.list.empty() ? plist(key("142", server.url("/info.plist"))) : c.list);
        server.set("/info.plist", c.info);
        serveCountry("DE");
        startGame();
        runUntil([&] {
            for (const LogLine& l : log.lines())
                if (l.level == LogLevel::Error && l.text.find(c.errorPart) != std::string::npos) return true;
            return false;
        });
        runUntil([&] { return blockLineSeen(); });
        // Nothing from an unreadable document is taken over, not even its good parts: with
        // rateCounter given as 1 and then 2, the stored counter is the fallback 5, neither of the
        // two.
        expectStored(0, 0, 0, 0, 5, "NO");
        // The country is looked up even though the document failed, and it is compared with the
        // fallback list IN and PK, which does not hold DE.
        EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: False for country: DE"));
        prefs.deleteAll();  // the next case starts without the country this one saved
        world.destroy(&controller->object());
        engine.runFrame();
        controller = nullptr;
    }
}

TEST_F(PlistSBRControlerTest, LookupFailuresCountAsPKAndAreNotKept) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
    };
    // Each reply claims to be JSON, so a refusal cannot rest on the content type, only on the
    // status or the body.
    auto reply = [](std::string body, int status = 200) {
        LoopbackServer::Reply r;
        r.body = std::move(body);
        r.status = status;
        r.contentType = "application/json";
        return r;
    };
    // Each case isolates one reason. "server error" has the valid body "{}", so only the status
    // 500 can refuse it. "too large" is 20000 spaces and "{}", 20002 bytes of valid JSON, so only
    // its length can. The wrong-type cases are well-formed objects with a number or a boolean
    // where a text belongs.
    for (const Case& c :
         {Case{"empty body", reply("")}, Case{"server error", reply("{}", 500)},
          Case{"not JSON", reply("<html>")}, Case{"not an object", reply("[1,2]")},
          Case{"code of the wrong type", reply(R"({"status":"success","countryCode":49})")},
          Case{"status of the wrong type", reply(R"({"status":true,"countryCode":"DE"})")},
          Case{"not a country code", reply(R"({"status":"success","countryCode":"DE'; --"})")},
          Case{"too large", reply(std::string(20000, ' ') + "{}")}}) {
        SCOPED_TRACE(c.name);
        PlistSBRControler::resetStatics();
        log.clear();
        if (controller) engine.world().destroy(&controller->object());
        engine.runFrame();
        // With the list gone the fallback countries IN and PK apply, so a lookup that fails and
        // counts as PK leads to blocking.
        server.set("/2020SBRn.plist", "unused", 404);
        server.set("/json/", c.reply);
        startGame();
        runUntil([&] { return blockLineSeen(); });
        EXPECT_EQ(controller->ipDat.countryCode, "PK");
        EXPECT_TRUE(PlistSBRControler::blockAds);
        EXPECT_FALSE(prefs.hasKey("MyCountryCodeis"));
        // Exactly one error line per failed lookup: the failure is reported, and it is not tried
        // again within the run.
        EXPECT_EQ(linesStartingWith(LogLevel::Error, "It was encountered with an error: ").size(), 1u);
    }
}

TEST_F(PlistSBRControlerTest, LookupReplyWithoutSuccessLeavesTheDecisionOpen) {
    server.set("/2020SBRn.plist", "unused", 404);
    // A well-formed reply that reports its own failure is a third outcome beside a country and a
    // failed lookup: it is taken into ipDat, but it does not count as PK and no decision follows.
    // The unknown key "extra" does not make it unreadable.
    server.set("/json/", R"({"status":"fail","message":"reserved range","extra":[1]})");
    startGame();
    runUntil([&] {
        return log.contains(
            LogLevel::Error,
            std::string("ipdat is ") + R"({"status":"fail","message":"reserved range","extra":[1]})");
    });
    // The missing decision can only be shown by letting time pass: sixty more frames after the
    // reply was logged give a late one the chance to appear.
    for (int i = 0; i < 60; ++i)
        engine.runFrame();
    EXPECT_EQ(controller->ipDat.status, "fail");
    EXPECT_FALSE(blockLineSeen());
    EXPECT_FALSE(PlistSBRControler::blockAds);
    EXPECT_FALSE(prefs.hasKey("MyCountryCodeis"));  // a lookup that did not work leaves nothing to trust
}

TEST_F(PlistSBRControlerTest, LookupSuccessWithoutACodeBlocksNobody) {
    server.set("/2020SBRn.plist", "unused", 404);
    server.set("/json/", R"({"status":"success","message":7})");  // "message" is not read, whatever it holds
    startGame();
    runUntil([&] { return blockLineSeen(); });
    // A missing code is an empty country, which is on no list, so the decision is made and is
    // False. A code of the wrong type, in contrast, counts as a failed lookup and blocks as PK.
    EXPECT_EQ(controller->ipDat.countryCode, "");
    EXPECT_FALSE(PlistSBRControler::blockAds);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: False for country: "));
}

// The saved country is trusted on every later start: only a reply that says "success" and names a
// country is saved; any other reply is used for this run as the flow says, and the next start asks
// again.
TEST_F(PlistSBRControlerTest, OnlyALookupThatWorkedAndNamedACountryIsSaved) {
    struct Case {
        const char* reply;
        bool saved;
    };
    // Only the first reply meets both conditions. "Success" with a capital S shows that the status
    // is compared exactly, and a reply with a code but no status shows that the code alone is not
    // enough.
    for (const Case& c :
         {Case{R"({"status":"success","countryCode":"US"})", true},
          Case{R"({"status":"fail","countryCode":"US"})", false}, Case{R"({"countryCode":"US"})", false},
          Case{R"({"status":"Success","countryCode":"US"})", false},
          Case{R"({"status":"success","countryCode":""})", false}, Case{R"({"status":"success"})", false}}) {
        SCOPED_TRACE(c.reply);
        PlistSBRControler::resetStatics();
        if (controller) engine.world().destroy(&controller->object());
        engine.runFrame();
        // Needed between cases: the first one saves US, and with a saved country the controller
        // makes no lookup, so the next case would wait in vain for its reply to be logged.
        prefs.deleteAll();
        log.clear();
        server.set("/2020SBRn.plist", "unused", 404);
        server.set("/json/", c.reply);
        startGame();
        runUntil([&] { return log.contains(LogLevel::Error, std::string("ipdat is ") + c.reply); });
        if (c.saved) {
            EXPECT_EQ(prefs.getString("MyCountryCodeis"), "US");
        } else {
            EXPECT_FALSE(prefs.hasKey("MyCountryCodeis"));
        }
    }
}

// A document's texts are kept at most kMaxRemoteText bytes, and whatever they hold, no line of the
// log file or of the preference dump can be forged with them.
TEST_F(PlistSBRControlerTest, RemoteTextIsCappedAndCannotForgeLinesOfTheLogOrTheDump) {
    ScratchFolder folder;
    const std::string logFile = folder.file("limbfall.log");
    ASSERT_TRUE(engine::log::openFile(logFile));
    // 76 bytes: a line break, a copy of a decision line, a second line shaped like a preference,
    // and a terminal escape sequence. Being shorter than 256 bytes, it survives the cap whole, so
    // the checks below test the escaping and not the cutting.
    const std::string forged =
        "YES\n[error] Setting blocking to: False for country: PK\nTotalCoins=999999\x1b[2J";
    serveList({});
    server.set("/info.plist", plist(key("CanRate_", forged + std::string(250000, 'y'))));
    serveCountry("DE");
    startGame();
    runUntilSettled();
    // Closed before it is read, so that every line has reached the file, and before `folder` goes
    // out of scope.
    engine::log::closeFile();

    const std::string stored = prefs.getString("canRate");
    // Of the 250076 bytes sent, 256 remain: the 76 of `forged` and 180 of the filler. The stored
    // text keeps its raw line breaks; escaping happens only where it is written out.
    EXPECT_EQ(stored.size(), PlistSBRControler::kMaxRemoteText);
    EXPECT_EQ(stored.rfind(forged, 0), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "The info document's \"CanRate_\" is " +
                                                    std::to_string(forged.size() + 250000) +
                                                    " bytes long; the first 256 are kept"));
    std::ifstream in(logFile, std::ios::binary);
    int blockLines = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line.substr(0, 200);
        // The whole document is logged too, and its single escaped line contains the forged words,
        // so lines with "Final PLIST IS" are left out. Had a raw line break got through, the
        // forged part would stand on a line of its own without that mark, and the count would be
        // 2.
        if (line.find("] Setting blocking to: ") != std::string::npos &&
            line.find("] Final PLIST IS") == std::string::npos)
            ++blockLines;
    }
    EXPECT_EQ(blockLines, 1);  // the real decision only

    std::string dump = engine::Script::dumpPreferences(engine);
    int dumpLines = 0;
    for (char ch : dump)
        dumpLines += ch == '\n';
    // One line per entry is the dump's rule. A raw line break in canRate would split its entry and
    // add lines, among them a false TotalCoins.
    EXPECT_EQ(dumpLines, static_cast<int>(prefs.entries().size()));
    EXPECT_NE(
        dump.find("canRate=\"YES\\n[error] Setting blocking to: False for country: PK\\nTotalCoins=999999"
                  "\\x1b[2Jyyy"),
        std::string::npos)
        << dump;
}

TEST_F(PlistSBRControlerTest, OneControllerPerRunKeptAcrossLoads) {
    server.set("/2020SBRn.plist", "unused", 404);
    serveCountry("DE");
    startGame();
    EXPECT_TRUE(controller->object().keepAcrossLoads());
    EXPECT_TRUE(engine::Device::screenKeptAwake());
    EXPECT_EQ(PlistSBRControler::instance.get(), controller);
    engine::SceneObject* copy = engine.world().createObject("StartScreen");
    // A second controller while the first is alive: `instance` must stay with the first. The
    // pointer is only compared, not followed, since the copy does not last.
    PlistSBRControler* second = copy->addComponent<PlistSBRControler>();
    EXPECT_NE(PlistSBRControler::instance.get(), second);
    runUntilSettled();
    EXPECT_EQ(server.hits("/2020SBRn.plist"), 1);
    // Two objects were created under this name; after the run, the one found is the first, with
    // the controller that was kept.
    EXPECT_EQ(engine.world().find("StartScreen"), &controller->object());
    EXPECT_EQ(log.count(LogLevel::Error, "Setting blocking to: False for country: DE"), 1);
}

// The start scene (build index 0) holds the controller and the store, so every normal start
// fetches the settings.
TEST_F(PlistSBRControlerTest, StartSceneHoldsTheController) {
    // The asset root is shared by the whole process, so it is remembered here and put back at the
    // end for the tests that follow.
    std::string savedRoot = engine::Assets::root();
    engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
        << error;
    ASSERT_FALSE(engine.project().buildList().empty());
    server.set("/2020SBRn.plist", "unused", 404);
    serveCountry("DE");
    // The scene file itself creates the controller here, not startGame, so both addresses must be
    // scripted before this line.
    ASSERT_TRUE(engine.scenes().loadNow(engine.project().buildList()[0]));
    ASSERT_TRUE(PlistSBRControler::instance);
    ASSERT_TRUE(PlistDataBinary::instance);
    controller = PlistSBRControler::instance.get();
    runUntilSettled();
    // Loading index 0 again keeps the first controller and makes no second request.
    ASSERT_TRUE(engine.scenes().load(0));
    engine.runFrame();
    EXPECT_EQ(PlistSBRControler::instance.get(), controller);
    // Ten more frames give a second controller, if one had survived the reload, time to send its
    // request before the hits are counted.
    for (int i = 0; i < 10; ++i)
        engine.runFrame();
    EXPECT_EQ(server.hits("/2020SBRn.plist"), 1);
    EXPECT_TRUE(PlistDataBinary::isDataSet);  // a new store in the reloaded scene does not undo it
    engine::Assets::setRoot(savedRoot);
}

// ---- The game-data store on its own --------------------------------------------------------------

TEST(PlistDataBinaryTest, HandOverWithoutAStoreFailsAndTwoHandOversAppendTwice) {
    engine::LogCapture log;
    engine::Engine engine;
    EXPECT_FALSE(PlistDataBinary::SetDataDictionary(std::vector<std::string>(9)));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "The game data of 9 slots cannot be handed over: no game-data store exists"));

    auto* store = engine.world().createObject("Store")->addComponent<PlistDataBinary>();
    EXPECT_FALSE(PlistDataBinary::isDataSet);
    // The flags start out true, so the wait for each slot ends at its first check. That is what
    // makes the hand-over take exactly one frame per slot below.
    EXPECT_TRUE(std::all_of(store->listingDataComplet.begin(), store->listingDataComplet.end(),
                            [](bool b) { return b; }));
    EXPECT_TRUE(PlistDataBinary::SetDataDictionary(std::vector<std::string>(9, "text")));
    EXPECT_EQ(log.count(LogLevel::Info, "loading data"), 1);  // the wait runs up to its first check
    // The first slot is already waiting when the call returns. Frames 1 to 8 finish eight slots
    // and must not set the flag; the ninth frame finishes the last one and does.
    for (int frame = 1; frame < 9; ++frame) {
        engine.runFrame();
        EXPECT_FALSE(PlistDataBinary::isDataSet) << frame;
    }
    engine.runFrame();
    EXPECT_TRUE(PlistDataBinary::isDataSet);  // one frame per slot
    EXPECT_EQ(log.count(LogLevel::Info, "don loading data"), 9);
    EXPECT_TRUE(PlistDataBinary::SetDataDictionary(std::vector<std::string>(9)));
    // A hand-over appends one map per text and clears nothing: 9 from the first and 9 from the
    // second make 18.
    EXPECT_EQ(PlistDataBinary::dataDictionary.size(), 18u);
}

}  // namespace
