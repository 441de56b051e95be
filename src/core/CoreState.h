#pragma once
// The one table of the game's process-wide state: every mutable static field and every `Instance`
// (and port) slot, with who sets it and when it goes back to its start value. The owners keep the
// values; next to each definition a `CoreState::StartValue` (or `ResetBy`) registers how it goes
// back, under its name in this table (a name that is not in the table does not compile, and a test
// checks that every row has exactly one). The moments:
//   Run     the value lives for the whole run: its start value is set at process start (tests
//           reset it between cases);
//   Match   back to its start value when a fight scene opens (GUIManager's opening);
//   Scene   back to its start value when a scene goes (SceneStateReset, an engine module);
//   Object  an Instance slot: empty again once the object it names is destroyed (for scene
//           objects at the load of the next scene; objects kept across loads live for the run).
// docs/state.md explains the table; tools/check-state fails when a static field or slot of the
// game is missing from it.

#include <array>
#include <cstddef>
#include <string_view>

enum class StateReset { Run, Match, Scene, Object };

/// One row: a value of the game that outlives the objects that use it.
struct StateEntry {
    std::string_view name;   // Class::field
    StateReset resets;       // when it goes back to its start value
    std::string_view setBy;  // who sets it, and when
};

struct CoreState {
    using R = StateReset;
    static constexpr std::array Entries = {
        // ---- core: shared by combat and match flow, the story being played, the coins ----
        StateEntry{"BadLogic::ranger", R::Run, "a constant factor of part knock-backs (0.8)"},
        StateEntry{"BadLogic::rangerMoveScript", R::Run, "a constant factor of fighter knock-backs (6)"},
        StateEntry{"BadLogic::powerOfStick", R::Run, "a constant force of every melee weapon (2000)"},
        StateEntry{"BadLogic::speedVelocity", R::Run,
                   "the stored \"GAMESPEED\", copied by the main menu before a level or mode loads"},
        StateEntry{"BadLogic::isVibration", R::Run, "the options' vibration switch (MusicAndSoundMan)"},
        StateEntry{"BadLogic::boosterStengh", R::Match, "the strength booster, when used in a match"},
        StateEntry{"BadLogic::useHealth", R::Match, "the health booster, when used in a match"},
        StateEntry{"BadLogic::win", R::Match, "the roster or the wave spawner when the last enemy falls"},
        StateEntry{"BadLogic::lose", R::Match, "the player's death; cleared by a revive"},
        StateEntry{"BadLogic::pause", R::Match,
                   "set by the opening until \"GO!\", the pause screens, the pop-ups and the end"},
        StateEntry{"BadLogic::ready", R::Match, "(not set in this game)"},
        StateEntry{"BadLogic::isTimerPopup", R::Match, "the extra-time pop-up while it is open"},
        StateEntry{"RAMMode::nameMode", R::Run,
                   "a level start of the level list, the continue panel, the next-level button"},
        StateEntry{"RAMMode::nameLevel", R::Run,
                   "a level start of the level list, the continue panel, the next-level button"},
        StateEntry{"RAMMode::nameUI", R::Run, "a level start and the continue panel, with the story"},
        StateEntry{"RAMMode::keyModeNext", R::Run, "a level start and the continue panel, with the story"},
        StateEntry{"RAMMode::maxlevel", R::Run, "a story button; a level start and the continue panel"},
        StateEntry{"RAMMode::replay", R::Run,
                   "a level start, the continue panel and the next-level button (won before)"},
        StateEntry{"RAMMode::replayLevel", R::Run,
                   "a restart sets it; the opening of the restarted level clears it"},
        StateEntry{"RAMMode::MODEINFOS", R::Run, "the story selection (CreateClould)"},
        StateEntry{"RAMMode::CURMODEINFO", R::Run, "the story lookup (_MODEINFO)"},
        StateEntry{"CoinManager::coin", R::Run,
                   "read from the store by the main menu; every purchase and reward"},
        StateEntry{"CoinManager::totalStar", R::Run, "read from the store (GetToltalStar); the missions"},
        StateEntry{"ProgressionPorts::slot", R::Run, "progression's adapter, installed at process start"},
        StateEntry{"MatchPorts::slot", R::Run, "the match flow's adapter, installed at process start"},
        StateEntry{"AdvertPorts::slot", R::Run, "the adverts' adapter, installed at process start"},
        StateEntry{"RemotePorts::slot", R::Run, "the remote settings' adapter, installed at process start"},

        // ---- combat ----
        StateEntry{"CombatPorts::slot", R::Run, "the match flow's adapter, installed at process start"},
        StateEntry{"PlayerMovement::Instance", R::Object, "the player's steering, last wins"},
        StateEntry{"PlayerNumberTwoMovement::Instance", R::Object, "the second player's steering, last wins"},
        StateEntry{"BulletPoolingManager::Instance", R::Object,
                   "the bullet pool, last wins, before its first frame"},

        // ---- match flow ----
        StateEntry{"GUIManager::Instance", R::Object, "the match's manager, first wins, when created"},
        StateEntry{"GUIScreenSpace::Instance", R::Object, "the match display, first wins, when created"},
        StateEntry{"SlowMotionScript::Instance", R::Object, "slow motion, last wins, before its first frame"},
        StateEntry{"CameraScript::Instance", R::Object,
                   "the fight camera, first wins, before its first frame"},
        StateEntry{"EnemiesManager::Instance", R::Object, "the roster, last wins, every time it is enabled"},
        StateEntry{"EndlessModeManager::Instance_", R::Object,
                   "the endless spawner, first wins, before its first frame"},
        StateEntry{"VikingSpawnEnemy::Instance_", R::Object, "the wave spawner, first wins, when created"},
        StateEntry{"SoloModeManager::Instance", R::Object,
                   "the two-player end, first wins, before its first frame"},
        StateEntry{"PauseGameScript::Instance", R::Object, "the pause screen, last wins, when created"},
        StateEntry{"HealthBarControll::Instance", R::Object,
                   "the player's health bar, last wins, when enabled"},
        StateEntry{"TutorialPowers::Instance", R::Object, "the booster tutorial, last wins, when created"},
        StateEntry{"TutorialPowers::isTutorialActive", R::Scene,
                   "the booster tutorial while its pop-up is open"},
        StateEntry{"HiAManScript::Instance", R::Object, "a hit effect pool, last wins, when created"},
        StateEntry{"HitCircleManager::Instance", R::Object,
                   "a hit effect pool, last wins, before its first frame"},
        StateEntry{"HitSmokeManager::Instance", R::Object,
                   "the smoke pool, last wins, before its first frame"},
        StateEntry{"HitCircleBMan::Instance", R::Object,
                   "the first death burst pool, last wins, when created"},
        StateEntry{"HitBMan::Instance", R::Object, "the second death burst pool, last wins, when created"},
        StateEntry{"SkillTextManager::Instance", R::Object, "the hit texts, last wins, when created"},
        StateEntry{"TextCoinManager::Instance", R::Object, "the coin texts, last wins, when created"},
        StateEntry{"PlayerBot::enabled_", R::Run, "the command line (--bot, --bot2) at start-up"},
        StateEntry{"PlayerBot::idle_", R::Run, "the command line (--bot-idle) at start-up"},
        StateEntry{"PlayerBot::quitAfterMatch_", R::Run, "the command line (--one-match) at start-up"},

        // ---- progression ----
        StateEntry{"LifeControl::Instance", R::Object, "the lives keeper, last wins, when created"},
        StateEntry{"LifeControl::lifes_", R::Run, "read from the store by a keeper; spent, added, refilled"},
        StateEntry{"LifeControl::cap_", R::Run, "the cap of the last keeper created"},
        StateEntry{"LifeControl::period_", R::Run, "the regeneration period of the last keeper created"},
        StateEntry{"LifeControl::RestLifeTimer", R::Run,
                   "read from the store by a keeper; counted down by it"},
        StateEntry{"LifeControl::DateOfExit", R::Run,
                   "read from the store by a keeper; written when leaving"},
        StateEntry{"LifeControl::timeForReps", R::Run, "the timer label's last text"},
        StateEntry{"StartManager::Instance", R::Object,
                   "the main menu's controller, last wins, when created"},
        StateEntry{"Multiplayer::Instance", R::Object,
                   "the menu's two-player panels, last wins, before its first frame"},
        StateEntry{"EffectFadeCamera::Instance", R::Object,
                   "the menu's camera swoop, last wins, before its first frame"},
        StateEntry{"SelectModeManager::Instance", R::Object, "the story selection, first wins, when created"},
        StateEntry{"LockedLevel::Instance", R::Object, "the unlock pop-up, first wins, when created"},
        StateEntry{"SelectModeScript::Instance", R::Object,
                   "the story selection's coin label, last wins, before its first frame"},
        StateEntry{"LevelManager::Instance", R::Object, "the level list, last wins, when created"},
        StateEntry{"DailyManager::Instance", R::Object,
                   "the daily rewards, last wins, before its first frame"},
        StateEntry{"RatePopup::Instance", R::Object, "the rating pop-up, first wins, when created"},
        StateEntry{"MissionManager::Instance", R::Object, "the level's missions, first wins, when created"},
        StateEntry{"BoosterManager::Instance", R::Object, "the match's boosters, last wins, when created"},
        StateEntry{"BoosterManager::UsedSkill", R::Match,
                   "any booster used in a match; also cleared when the booster manager is created"},
        StateEntry{"PanelWatchVideo::Instance", R::Object, "the video offer, last wins, when created"},
        StateEntry{"MusicManager::Instance", R::Object, "the scene's music, last wins, when enabled"},
        StateEntry{"MusicAndSoundMan::Instance", R::Object, "the sound switches, last wins, when enabled"},
        StateEntry{"TapSound::Instance", R::Object, "the tap sound, first wins, kept across scene loads"},
        StateEntry{"SoundManager::Instance", R::Object,
                   "the combat sounds, last wins when started, kept across scene loads"},

        // ---- remote settings, adverts ----
        StateEntry{"PlistSBRControler::instance", R::Object,
                   "the remote settings controller, first wins, kept across scene loads"},
        StateEntry{"PlistSBRControler::blockAds", R::Run, "the country check, once per run"},
        StateEntry{"PlistSBRControler::plistVersion", R::Run, "the info document, when it arrives"},
        StateEntry{"PlistDataBinary::instance", R::Object, "the game-data store, first wins"},
        StateEntry{"PlistDataBinary::dataDictionary", R::Run,
                   "cleared by the first store created; filled by the hand-over"},
        StateEntry{"PlistDataBinary::isDataSet", R::Run, "the hand-over, once every slot is complete"},
        StateEntry{"AdsHandler::Instance", R::Object,
                   "the advert handler on \"PluginManager\", first wins, kept across scene loads"},
        StateEntry{"PluginsIdSetter::Instance", R::Object,
                   "the advert identifiers on \"PluginManager\", first wins, kept across scene loads"},
        StateEntry{"AmScript::instance", R::Object,
                   "the AM layer on \"PluginManager\", first wins, when created"},
        StateEntry{"AmScript::interstitial", R::Run,
                   "the current AM interstitial, replaced by every request"},
        StateEntry{"AmScript::amAppId", R::Run,
                   "the AM identifiers, handed over by PluginsIdSetter at start-up"},
        StateEntry{"AmScript::amInterstitialUnitId", R::Run, "as amAppId"},
        StateEntry{"AmScript::amRewardedUnitId", R::Run, "as amAppId"},
        StateEntry{"AmScript::testDeviceId", R::Run, "the AM test device, from the settings at start-up"},
        StateEntry{"CustomeAdDownloader::instance", R::Object,
                   "the house-advert downloader on \"PluginManager\", first wins, kept across scene loads"},
        StateEntry{"CustomeAdDownloader::haveCustomeAdData", R::Run,
                   "the downloader, once a usable advert list is taken over or the saved one read"},
        StateEntry{"CustomeAdDownloader::myCustomAdInfo", R::Run,
                   "the downloader: the advert list taken over, or the saved one"},

        // ---- leaderboards ----
        StateEntry{"LeaderboardController::instance", R::Object,
                   "the leaderboard controller, last wins, when created"},
        StateEntry{"LeaderboardScreen::Instance", R::Object,
                   "the social service's leaderboard screen, first wins, while it is open"},
    };

    /// The row of a name, found when the code is compiled: a name that is not in the table is an
    /// error of the build, not of the run.
    struct Name {
        std::size_t row;
        consteval Name(const char* name) : row(rowOf(name)) {}
    };

    /// How one row goes back to its start value. Made once, as a static next to the value it
    /// resets (so it exists from process start to the end).
    class Reset {
    public:
        explicit Reset(Name name);
        Reset(const Reset&) = delete;
        Reset& operator=(const Reset&) = delete;
        virtual void reset() = 0;

    protected:
        ~Reset() = default;
    };

    /// Resets a value to what it held when this was made, just after the value's own definition.
    template <class T>
    class StartValue final : public Reset {
    public:
        StartValue(Name name, T& value) : Reset(name), value_(value), start_(value) {}
        void reset() override { value_ = start_; }

    private:
        T& value_;
        const T start_;
    };

    /// Resets a value by a function (slots that cannot be copied, arrays).
    class ResetBy final : public Reset {
    public:
        ResetBy(Name name, void (*reset)()) : Reset(name), reset_(reset) {}
        void reset() override { reset_(); }

    private:
        void (*reset_)();
    };

    /// Puts back every value whose row resets at `moment` (Match: the opening of a fight scene;
    /// Scene: a scene load).
    static void resetAt(StateReset moment);
    /// Puts back every value of the table (tests, between cases).
    static void reset();
    /// Puts back every value of one class ("BadLogic"): the classes' own reset functions.
    static void resetOwner(std::string_view owner);
    /// How many resets registered for a row (exactly one for every row).
    static int resetsFor(std::size_t row);

private:
    static consteval std::size_t rowOf(std::string_view name) {
        for (std::size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i].name == name) return i;
        throw "not a row of CoreState::Entries";  // not a constant expression: the build stops here
    }
};
