#include "match/PlayerBot.h"

#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "match/CameraScript.h"
#include "match/GUIManager.h"
#include "match/TutorialManager.h"
#include "match/TutorialPowers.h"

#include <cmath>

bool PlayerBot::enabled_[3] = {false, false, false};

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::ResetBy resetEnabled{"PlayerBot::enabled_", [] {
                                    PlayerBot::setEnabled(1, false);
                                    PlayerBot::setEnabled(2, false);
                                }};

const engine::ComponentType<PlayerBot> registration("PlayerBot", [](auto& t) {
    t.field("player", &PlayerBot::player)
        .field("closeRange", &PlayerBot::closeRange)
        .field("startDelay", &PlayerBot::startDelay);
});

const char* horizontalAxis(int player) { return player == 2 ? "Horizontal2" : "Horizontal"; }
const char* verticalAxis(int player) { return player == 2 ? "Vertical2" : "Vertical"; }

}  // namespace

void PlayerBot::setEnabled(int playerNumber, bool on) {
    if (playerNumber >= 1 && playerNumber <= 2) enabled_[playerNumber] = on;
}

bool PlayerBot::enabled(int playerNumber) {
    return playerNumber >= 1 && playerNumber <= 2 && enabled_[playerNumber];
}

void PlayerBot::onStart() { random_ = engine::Random(12345u + static_cast<std::uint32_t>(player)); }

void PlayerBot::onDisable() {
    if (!enabled(player) || !engine::Engine::exists()) return;
    if (engine::Input* input = engine::Input::current()) {
        input->clearOverride(horizontalAxis(player));
        input->clearOverride(verticalAxis(player));
    }
}

engine::SceneObject* PlayerBot::ownPoint() const {
    if (player == 1) return CameraScript::Instance ? CameraScript::Instance->player.get() : nullptr;
    // The second human player's fighter: the first "Enemy" the camera tracks in a two-player scene.
    if (!CameraScript::Instance) return nullptr;
    for (const auto& entry : CameraScript::Instance->enemiesTrans)
        if (entry) return entry.get();
    return nullptr;
}

bool PlayerBot::nearestTarget(engine::Vec2 from, engine::Vec2& out) const {
    if (!CameraScript::Instance) return false;
    if (player == 2) {
        engine::SceneObject* p = CameraScript::Instance->player.get();
        if (!p) return false;
        out = p->transform().position().xy();
        return true;
    }
    // The camera tracks exactly the living enemies: a fallen one's entry is emptied.
    bool found = false;
    float best = 0.0f;
    for (const auto& entry : CameraScript::Instance->enemiesTrans) {
        engine::SceneObject* e = entry.get();
        if (!e || !e->activeInHierarchy()) continue;
        const engine::Vec2 p = e->transform().position().xy();
        const float d = (p - from).length();
        if (!found || d < best) {
            best = d;
            out = p;
            found = true;
        }
    }
    return found;
}

engine::Vec2 PlayerBot::steer(engine::Vec2 self, engine::Vec2 target, float realTime) {
    const engine::Vec2 d = target - self;
    const float side = d.x >= 0.0f ? 1.0f : -1.0f;
    if (realTime >= nextThink_) {
        nextThink_ = realTime + 0.4 + 0.4 * random_.unit();
        if (std::fabs(d.x) < closeRange && realTime >= circleUntil_ && random_.unit() < 0.5f) {
            circleUntil_ = realTime + 0.6 + 0.6 * random_.unit();
            circleSide_ = random_.unit() < 0.5f ? -1.0f : 1.0f;
        }
    }
    if (realTime < circleUntil_) {
        // Back off and come round: away from the enemy, then up and over it.
        return circleSide_ < 0.0f ? engine::Vec2{-side, 0.3f} : engine::Vec2{side, 1.0f};
    }
    const float vertical = engine::clamp(d.y / 3.0f, -1.0f, 1.0f);
    return {side, vertical};
}

void PlayerBot::feed(engine::Vec2 axes) {
    engine::Input* input = engine::Input::current();
    if (!input) return;
    input->setOverride(horizontalAxis(player), axes.x);
    input->setOverride(verticalAxis(player), axes.y);
}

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
    engine::SceneObject* storeBack =
        store && store->activeInHierarchy() ? store->findChild("Frame/BtnBack") : nullptr;
    if (!controls && !boosterPopup && !missionPanel && !storeBack) {
        readySince_ = -1.0;
        return TutorialPowers::isTutorialActive;  // a pop-up still deaf to taps: wait
    }
    // Something waits for a tap: the player reads it first, then taps.
    if (readySince_ < 0.0) readySince_ = now;
    if (now - readySince_ < startDelay) return true;
    readySince_ = -1.0;
    if (storeBack) {
        if (auto* back = storeBack->getComponent<engine::Button>()) back->click();
    } else if (controls) {
        controls->clickDone();
    } else if (boosterPopup) {
        boosters->ButtonClicked();
    } else if (engine::Button* start = gui->MissionPanel->getComponentInChildren<engine::Button>()) {
        start->click();
    } else {
        gui->MissionPanel->setActive(false);
        gui->SkipMission();
    }
    return true;
}

void PlayerBot::onUpdate() {
    if (!enabled(player)) return;
    const double now = engine::timing().realTime();
    if (pressWhatWaits(now)) {
        feed({0.0f, 0.0f});
        return;
    }
    engine::SceneObject* self = ownPoint();
    engine::Vec2 target;
    if (BadLogic::pause || BadLogic::win || BadLogic::lose || !self ||
        !nearestTarget(self->transform().position().xy(), target)) {
        feed({0.0f, 0.0f});
        return;
    }
    feed(steer(self->transform().position().xy(), target, static_cast<float>(now)));
}
