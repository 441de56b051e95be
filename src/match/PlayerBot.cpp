/*
 * Plays a fighter by feeding steering into the input axes of its player number, as a stick would.
 * Each frame it first reports a finished match, then taps whatever screen is waiting, and only
 * then looks at the fight and steers. The enabled, idle and quit switches are static, so they
 * apply across scenes and must be set from outside; without the enabled switch a bot does nothing.
 * An idle bot still taps and reports, but feeds zero axes.
 */
#include "match/PlayerBot.h"

#include "combat/HealthScript.h"
#include "combat/PlayerMovement.h"
#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/RAMMode.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "match/EndlessModeManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/TutorialManager.h"
#include "match/TutorialPowers.h"

#include <algorithm>
#include <cmath>
#include <string>

// Indexed directly by player number, 1 or 2; slot 0 is unused. The setters ignore other numbers
// and the getters answer false for them.
bool PlayerBot::enabled_[3] = {false, false, false};
bool PlayerBot::idle_[3] = {false, false, false};
bool PlayerBot::quitAfterMatch_ = false;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::ResetBy resetEnabled{"PlayerBot::enabled_", [] {
                                    PlayerBot::setEnabled(1, false);
                                    PlayerBot::setEnabled(2, false);
                                }};
CoreState::ResetBy resetIdle{"PlayerBot::idle_", [] {
                                 PlayerBot::setIdle(1, false);
                                 PlayerBot::setIdle(2, false);
                             }};
CoreState::ResetBy resetQuit{"PlayerBot::quitAfterMatch_", [] { PlayerBot::setQuitAfterMatch(false); }};

const engine::ComponentType<PlayerBot> registration("PlayerBot", [](auto& t) {
    t.field("player", &PlayerBot::player).field("startDelay", &PlayerBot::startDelay);
});

// Any number other than 2 gets the first player's axes.
const char* horizontalAxis(int player) { return player == 2 ? "Horizontal2" : "Horizontal"; }
const char* verticalAxis(int player) { return player == 2 ? "Vertical2" : "Vertical"; }

}  // namespace

void PlayerBot::setEnabled(int playerNumber, bool on) {
    if (playerNumber >= 1 && playerNumber <= 2) enabled_[playerNumber] = on;
}

bool PlayerBot::enabled(int playerNumber) {
    return playerNumber >= 1 && playerNumber <= 2 && enabled_[playerNumber];
}

void PlayerBot::setIdle(int playerNumber, bool idle) {
    if (playerNumber >= 1 && playerNumber <= 2) idle_[playerNumber] = idle;
}

bool PlayerBot::idle(int playerNumber) {
    return playerNumber >= 1 && playerNumber <= 2 && idle_[playerNumber];
}

void PlayerBot::setQuitAfterMatch(bool quit) { quitAfterMatch_ = quit; }

// The player number is added to the draw so that equal draws still give different seeds. The
// largest sum for player 2 is 1073741826, which fits an int.
void PlayerBot::onStart() {
    // Every seed (--seed) plays differently, and the two players' bots differ from each other. Only a
    // bot that plays draws, so the game's own random numbers are the same without one.
    if (enabled(player) && !idle(player))
        tactics_.reseed(
            static_cast<std::uint32_t>(engine::Random::shared().intInclusive(0, 1 << 30) + player));
}

// Overrides live in Input, not in this component, so they are removed here to give the axes back.
// The engine may already be gone at shutdown, hence the check before touching it.
void PlayerBot::onDisable() {
    if (!enabled(player) || !engine::Engine::exists()) return;
    if (engine::Input* input = engine::Input::current()) {
        input->clearOverride(horizontalAxis(player));
        input->clearOverride(verticalAxis(player));
    }
}

// Steers from two bare hip positions instead of a look at the scene: it builds a sight with a
// single foe. A hip at (3, 1) gets its head at (3, 3.71). It uses the same tactics_ as onUpdate,
// so calls on a playing bot share its state.
engine::Vec2 PlayerBot::steer(engine::Vec2 self, engine::Vec2 target, float realTime) {
    // Upright fighters: the head stands above the hips.
    constexpr engine::Vec2 headAboveHip{0.0f, 2.71f};
    BotSight sight;
    sight.seen = true;
    sight.self.hip = self;
    sight.self.head = self + headAboveHip;
    sight.foes[0].hip = target;
    sight.foes[0].head = target + headAboveHip;
    sight.foeCount = 1;
    return tactics_.steer(sight, realTime);
}

void PlayerBot::feed(engine::Vec2 axes) {
    engine::Input* input = engine::Input::current();
    if (!input) return;
    input->setOverride(horizontalAxis(player), axes.x);
    input->setOverride(verticalAxis(player), axes.y);
}

// Returns true while the bot should keep its hands off the axes, either waiting or having just
// tapped. Only player 1's bot taps, so two bots do not both answer the same screen.
bool PlayerBot::pressWhatWaits(double now) {
    if (player != 1) return false;
    GUIManager* gui = GUIManager::Instance.get();
    TutorialManager* controls = engine::world().findObjectOfType<TutorialManager>();
    TutorialPowers* boosters = TutorialPowers::Instance.get();
    const bool boosterPopup = TutorialPowers::isTutorialActive && boosters && !boosters->tutblock;
    const bool missionPanel =
        gui && gui->MissionPanel && gui->MissionPanel->activeInHierarchy() && BadLogic::pause;
    // The booster store, opened when a booster the player tapped had run out: back to the match.
    engine::SceneObject* store = gui ? gui->object().findChild("BoosterStore") : nullptr;
    // Stays null while the store is hidden, so a closed store is not taken for a waiting one.
    engine::SceneObject* storeBack =
        store && store->activeInHierarchy() ? store->findChild("Frame/BtnBack") : nullptr;
    if (!controls && !boosterPopup && !missionPanel && !storeBack) {
        readySince_ = -1.0;
        return TutorialPowers::isTutorialActive;  // a pop-up still deaf to taps: wait
    }
    // Something waits for a tap: the player reads it first, then taps.
    if (readySince_ < 0.0) readySince_ = now;
    // With a startDelay of 2, a screen first noticed at 10.0 s is tapped on the first frame from
    // 12.0 s on. The clock is real time, so it does not depend on game time.
    if (now - readySince_ < startDelay) return true;
    // Clearing the mark gives the next screen, or the same one if the tap did not close it, a full
    // delay of its own.
    readySince_ = -1.0;
    // One screen is answered per tap, the store first. The last two branches are reached only when
    // missionPanel is true, so gui and its MissionPanel are known to be set there.
    if (storeBack) {
        if (auto* back = storeBack->getComponent<engine::Button>()) back->click();
    } else if (controls) {
        controls->clickDone();
    } else if (boosterPopup) {
        boosters->ButtonClicked();
    } else if (engine::Button* start = gui->MissionPanel->getComponentInChildren<engine::Button>()) {
        start->click();
    } else {
        // A panel without a button is closed by hand and the mission started directly.
        gui->MissionPanel->setActive(false);
        gui->SkipMission();
    }
    return true;
}

// Logs the result once, from player 1's bot only, and then asks the engine to quit if that was
// requested. It runs every frame and returns early while the match is undecided.
void PlayerBot::reportOutcome() {
    if (player != 1 || reported_) return;
    const GUIScreenSpace* screen = GUIScreenSpace::Instance.get();
    const float played = screen ? screen->timePlayed : 0.0f;
    const PlayerMovement* self = PlayerMovement::Instance.get();
    const int health = self && self->healthPlayer ? std::max(0, self->perHealthLeft()) : 0;
    const std::string scene = engine::scenes().activeSceneName();
    if (BadLogic::win) {
        // Time and health are taken on the first frame of the win, because the report itself waits
        // for the pause and the values could change by then.
        if (wonAt_ < 0.0) {
            wonAt_ = played;
            healthAtWin_ = health;
        }
        // The stars are stored when the end screen comes up, after the banner.
        if (!BadLogic::pause) return;
        const int state = engine::prefs().getInt(RAMMode::nameMode + RAMMode::nameLevel, 0);
        // Only 1 to 3 are star counts; any other stored value, such as 4, is reported as 0 stars.
        const int stars = state >= 1 && state <= 3 ? state : 0;
        engine::log::info("bot: {} won in {:.1f} s with {} % health left, {} stars", scene, wonAt_,
                          healthAtWin_, stars);
    } else if (BadLogic::lose) {
        if (screen && screen->endLessMode) {
            const int kills = EndlessModeManager::Instance_ ? EndlessModeManager::Instance_->count : 0;
            engine::log::info("bot: {} lost after {} kills", scene, kills);
        } else {
            engine::log::info("bot: {} lost after {:.1f} s", scene, played);
        }
    } else if (screen && !screen->endLessMode && screen->timer <= 1.0f) {
        // Reached only with neither win nor lose set: a timer down to its last second counts as
        // time run out. The endless mode is left out.
        engine::log::info("bot: {} ran out of time with {} % health left", scene, health);
    } else {
        return;
    }
    // Set only after a report was logged, since the undecided branch and the wait for stars return
    // above.
    reported_ = true;
    if (quitAfterMatch_ && engine::Engine::exists()) engine::Engine::current().requestQuit();
}

void PlayerBot::onUpdate() {
    if (!enabled(player)) return;
    reportOutcome();
    const double now = engine::timing().realTime();
    if (pressWhatWaits(now)) {
        // Zeros replace the last steering, which would otherwise stay in the override and keep the
        // fighter moving.
        feed({0.0f, 0.0f});
        return;
    }
    if (BadLogic::pause || BadLogic::win || BadLogic::lose || idle(player)) {
        feed({0.0f, 0.0f});
        return;
    }
    // The sight is refreshed before steering so that the tactics work on this frame's positions.
    sight_.look(player);
    feed(tactics_.steer(sight_, now));
}
