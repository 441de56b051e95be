#pragma once
// Combat's ports as the combat tests see them: answers the tests set (a boxer scene, a two-player
// match, where the camera follows the player) and a journal of every call with its point and text,
// in order. The combat fixture plugs one in, so combat runs with no match module behind it.

#include "combat/CombatPorts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace combat_test {

class PortRecorder final : public CombatPorts {
public:
    struct Call {
        std::string name;    // the operation, e.g. "slowOnHit", "deathBursts"
        engine::Vec3 point;  // its position, if it has one
        std::string text;    // its hit text, if it has one
        int number = 0;      // its instance id, or 1 / 2 for the first / second death burst
    };

    // Answers.
    bool boxer = false;                          // modeBoxer and sceneModeBoxer
    bool twoPlayer = false;                      // twoPlayerSolo
    std::optional<engine::Vec3> playerPosition;  // where the camera follows the player

    std::vector<Call> calls;

    /// The calls of one operation, in order.
    std::vector<Call> callsOf(std::string_view name) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.name == name) out.push_back(c);
        return out;
    }
    int count(std::string_view name) const { return static_cast<int>(callsOf(name).size()); }

    bool modeBoxer() override { return boxer; }
    bool sceneModeBoxer() override { return boxer; }
    bool twoPlayerSolo() override { return twoPlayer; }
    void slowOnHit() override { record("slowOnHit"); }
    void slowOnDeath() override { record("slowOnDeath"); }
    void cameraRemoveTarget(int instanceId) override { record("cameraRemoveTarget", {}, {}, instanceId); }
    void cameraSlowCam() override { record("cameraSlowCam"); }
    bool cameraPlayerPosition(engine::Vec3& out) override {
        if (playerPosition) out = *playerPosition;
        return playerPosition.has_value();
    }
    void enemyRemoved(engine::Vec3 position) override { record("enemyRemoved", position); }
    void endlessNextEnemy(engine::Vec3 position) override { record("endlessNextEnemy", position); }
    void showLoseBanner() override { record("showLoseBanner"); }
    void showGUIPlay() override { record("showGUIPlay"); }
    void onLose() override { record("onLose"); }
    void hitEffects(engine::Vec2 p) override { record("hitEffects", engine::Vec3{p}); }
    void smoke(engine::Vec2 p) override { record("smoke", engine::Vec3{p}); }
    void skillText(engine::Vec2 p, std::string_view text) override {
        record("skillText", engine::Vec3{p}, std::string(text));
    }
    void deathBursts(engine::Vec2 p, bool second) override {
        record("deathBursts", engine::Vec3{p}, {}, second ? 2 : 1);
    }
    void blowLanded(engine::Vec2 p, float) override { record("blowLanded", engine::Vec3{p}); }
    void playClipDame() override { record("playClipDame"); }
    void playClipDead() override { record("playClipDead"); }
    void playSound(GameSound sound, float) override { record(std::string("playSound ") + cueName(sound)); }

private:
    void record(std::string name, engine::Vec3 point = {}, std::string text = {}, int number = 0) {
        calls.push_back({std::move(name), point, std::move(text), number});
    }
};

}  // namespace combat_test
