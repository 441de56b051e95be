/*
 * Builds the level's three missions when the component is created, checks them when a match ends,
 * and passes texts and results to the mission lists. onCreate reads which missions were completed
 * earlier into aCur, bCur and cCur, and checkMissionCompleted combines those flags with the state
 * of the finished match. _setAllMisssion drives the end of a match: it records the story and
 * level, runs the check, marks the lists, then starts the chimes. onCreate must have run first,
 * because the check relies on the flags, keys and mission C settings it prepares.
 */
#include "progression/MissionManager.h"

#include "combat/PlayerMovement.h"
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "core/MatchPorts.h"
#include "core/ProgressionPorts.h"
#include "core/RAMMode.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/BoosterManager.h"
#include "progression/LoadInfoMission.h"

#include <charconv>

engine::InstanceSlot<MissionManager> MissionManager::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"MissionManager::Instance", MissionManager::Instance};

// Its initializer runs during static initialisation, ahead of the component registration below, so
// the MISSION names are known before the fields of that type are registered.
const bool enumRegistered = [] {
    engine::registerEnum<MISSION>({{"KILL_ALL", MISSION::KILL_ALL},
                                   {"DO_NOT_USE_BOOSTER", MISSION::DO_NOT_USE_BOOSTER},
                                   {"HEALTH_LEFT", MISSION::HEALTH_LEFT},
                                   {"COMPLETE_IN", MISSION::COMPLETE_IN}});
    return true;
}();

const engine::ComponentType<MissionManager> registration("MissionManager", [](auto& t) {
    t.field("missA", &MissionManager::missA)
        .field("missB", &MissionManager::missB)
        .field("missC", &MissionManager::missC)
        .field("rate_health_left", &MissionManager::rate_health_left)
        .field("completeInSeconds", &MissionManager::completeInSeconds)
        .field("loadInfo", &MissionManager::loadInfo);
});

// The player's health left in per cent, truncated (0 without a player).
int playerHealthLeft() {
    PlayerMovement* player = PlayerMovement::Instance.get();
    return player ? player->perHealthLeft() : 0;
}
}  // namespace

std::string MissionManager::numberText(float value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string("0");
}

// The parts are joined without a separator: story "Abc", level "4" and "MissionA" give
// "Abc4MissionA". The story and level are those captured in onCreate, not the arguments of the
// last check.
std::string MissionManager::storedKey(const char* mission) const { return mode_ + level_ + mission; }

// ---- Building the missions ----

void MissionManager::onCreate() {
    (void)enumRegistered;
    mode_ = RAMMode::nameMode;
    level_ = RAMMode::nameLevel;
    auto& prefs = engine::prefs();
    aCur = prefs.getInt(storedKey("MissionA"), 0) == 1;
    bCur = prefs.getInt(storedKey("MissionB"), 0) == 1;
    cCur = prefs.getInt(storedKey("MissionC"), 0) == 1;
    Instance.claimFirst(this);
    a = b = c = false;

    missAConfig = {"Kill all enemies", aCur, 0.0f};
    missBConfig = {"Don't use any booster", bCur, 0.0f};
    // Any missC other than HEALTH_LEFT gives the time mission.
    if (missC == MISSION::HEALTH_LEFT) {
        missC_is_2 = false;
        missCConfig = {"> " + numberText(rate_health_left) + "% health left", cCur, rate_health_left};
    } else {
        missC_is_2 = true;
        missCConfig = {"Complete in " + numberText(completeInSeconds) + " seconds", cCur, completeInSeconds};
    }
    // The lists read the finished configurations, so this has to follow the assignments above.
    for (auto& list : loadInfo)
        if (list) list->setInfoAll(*this);
}

void MissionManager::onDestroy() { Instance.release(this); }

// ---- The check at the end of a match ----

void MissionManager::_setAllMisssion(bool win, const std::string& nameMode, const std::string& nameLevel) {
    _nameMode = nameMode;
    _nameLevel = nameLevel;
    const int stars = checkMissionCompleted(win);
    for (auto& list : loadInfo)
        if (list) list->SetCompletedMission(a, b, c);
    if (win && stars > 0) startAction(chimeStars(stars));
}

// For three stars the chimes come 0.6, 0.9 and 1.2 real seconds after the start.
engine::Task MissionManager::chimeStars(int stars) {
    // Real time: the game stands still behind the end screen.
    co_await WaitForRealSeconds(kFirstStarDelay);
    for (int i = 0; i < stars; ++i) {
        progressionlinks::playSound(GameSound::Star);
        co_await WaitForRealSeconds(kStarInterval);
    }
}

int MissionManager::checkMissionCompleted(bool win) {
    auto& prefs = engine::prefs();
    bool stored = false;
    // An earlier completion counts whatever happens now. A mission met in a lost match still
    // returns true but is not stored.
    const auto meet = [&](bool before, bool metNow, const char* mission) {
        if (before) return true;
        if (metNow && win) {
            prefs.setInt(storedKey(mission), 1);
            stored = true;
        }
        return metNow;
    };
    a = meet(aCur, BadLogic::win, "MissionA");
    b = meet(bCur, !BoosterManager::UsedSkill, "MissionB");
    // Both cases use the level's own number. The health comparison is strict: with a limit of 30,
    // 30 per cent left fails and 31 passes.
    const bool cNow = missC_is_2 ? matchlinks::completedWithin(missCConfig.special)
                                 : rate_health_left < static_cast<float>(playerHealthLeft());
    c = meet(cCur, cNow, "MissionC");
    const int k = (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0);

    if (win) {
        const std::string level = _nameMode + _nameLevel;
        const int before = prefs.getInt(level, SharedPreferences::kComposedDefault);
        // Replaces the open marker or a lower count only: a stored 2 becomes 3, but a later 1
        // leaves it at 2.
        if (before == SharedPreferences::kLevelOpen || before < k) {
            prefs.setInt(level, k);
            stored = true;
        }
    }
    if (stored) prefs.flush();
    if (RAMMode::replay) {
        // Two stars add 10 coins.
        CoinManager::coin += kCoinsPerStar * k;
        CoinManager::UpCoin();
    }
    engine::log::info("missions of {} {}: A {} B {} C {}, {} stars", _nameMode, _nameLevel, a, b, c, k);
    return k;
}
