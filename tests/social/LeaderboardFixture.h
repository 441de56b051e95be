#pragma once
// The leaderboard behaviours on a headless engine with the game's assets (for the leaderboard
// screen), a scratch data folder (for the saved score account) and either social service.

#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/data/HttpClient.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/Settings.h"
#include "engine/ui/Text.h"
#include "services/social/LeaderboardScreen.h"
#include "services/social/LocalSocialService.h"
#include "services/social/OnlineSocialService.h"
#include "services/social/SocialBoards.h"
#include "social/LeaderboardController.h"
#include "social/LeaderboardGG.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class LeaderboardFixture : public ::testing::Test {
protected:
    ScratchFolder folder;
    engine::LogCapture log;
    engine::Engine engine;

    LeaderboardFixture() {
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        EXPECT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
            << error;
        engine::DataFolder::setOverride(folder.path());
        engine::Settings::clear();
    }
    ~LeaderboardFixture() override { engine::DataFolder::setOverride(""); }

    engine::PreferenceStore& prefs() { return engine.preferences(); }

    LocalSocialService* useLocal() {
        return static_cast<LocalSocialService*>(&engine.addModule(std::make_unique<LocalSocialService>()));
    }
    OnlineSocialService* useOnline(const std::string& url, OnlineSocialService::Options options = {}) {
        engine.addModule(std::make_unique<engine::HttpClient>());
        return static_cast<OnlineSocialService*>(
            &engine.addModule(std::make_unique<OnlineSocialService>(url, options)));
    }

    /// The menu object with the controller, as the start screen holds it.
    LeaderboardController* openMenu() {
        return engine.world().createObject("Leaderboards")->addComponent<LeaderboardController>();
    }

    static double wallNow() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    /// Runs frames until `done` holds or `wallLimit` seconds of wall time pass; whether it held.
    bool runUntil(const std::function<bool()>& done, double wallLimit = 10.0) {
        const double end = wallNow() + wallLimit;
        while (!done() && wallNow() < end)
            engine.runFrame();
        return done();
    }

    // ---- The screen --------------------------------------------------------------------------

    LeaderboardScreen* screen() const { return LeaderboardScreen::Instance.get(); }
    static std::string textAt(engine::SceneObject* object, const std::string& path) {
        engine::SceneObject* found = object ? object->findChild(path) : nullptr;
        engine::Text* text = found ? found->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "<missing " + path + ">";
    }
    std::string status() const {
        return screen() ? textAt(&screen()->object(), "Frame/Status") : "<no screen>";
    }
    engine::SceneObject* column(std::size_t board) const {
        return screen() ? screen()->object().findChild(board == 0 ? "Frame/Stars" : "Frame/Kills") : nullptr;
    }
    std::string ownLine(std::size_t board) const { return textAt(column(board), "Own"); }
    /// The shown lines of a board as "rank name value".
    std::vector<std::string> shownLines(std::size_t board) const {
        std::vector<std::string> out;
        engine::SceneObject* rows = column(board) ? column(board)->findChild("Rows") : nullptr;
        if (!rows) return out;
        for (engine::SceneObject* row : rows->children())
            if (row->activeSelf())
                out.push_back(textAt(row, "Rank") + " " + textAt(row, "Name") + " " + textAt(row, "Value"));
        return out;
    }
    bool retryShown() const {
        engine::SceneObject* retry = screen() ? screen()->object().findChild("Frame/BtnRetry") : nullptr;
        return retry && retry->activeSelf();
    }
    bool screenLoading() const { return status() == "Loading…"; }
    /// The screen is open and every board it asked for has been answered.
    bool screenSettled() const { return screen() && !screenLoading() && !screen()->isLoading(); }
};
