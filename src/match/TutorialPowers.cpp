/*
 * Runs a booster lesson as a pop-up that freezes the match until its button is pressed.
 * ShowTutorial picks the lesson and fills in the pop-up, openPopup pauses play and ignores presses
 * for a while, and ButtonClicked closes it, uses the booster and stores the lesson's key.
 * TutorialID links the two ends, while BadLogic::pause decides whether time may run again.
 */
#include "match/TutorialPowers.h"

#include "core/BadLogic.h"
#include "core/CoreState.h"
#include "core/ProgressionPorts.h"
#include "core/RealTimeWait.h"
#include "core/SharedPreferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "match/GUIManager.h"

#include <array>
#include <string_view>

engine::InstanceSlot<TutorialPowers> TutorialPowers::Instance;
bool TutorialPowers::isTutorialActive = false;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"TutorialPowers::Instance", TutorialPowers::Instance};
CoreState::StartValue resetIsTutorialActive{"TutorialPowers::isTutorialActive",
                                            TutorialPowers::isTutorialActive};

const engine::ComponentType<TutorialPowers> registration("TutorialPowers", [](auto& t) {
    t.field("TutorialPop", &TutorialPowers::TutorialPop)
        .field("TutorialPop_Pos", &TutorialPowers::TutorialPop_Pos)
        .field("TutorialID", &TutorialPowers::TutorialID)
        .op("ShowTutorial", &TutorialPowers::ShowTutorial)
        .op("ButtonClicked", &TutorialPowers::ButtonClicked)
        .op("panga", &TutorialPowers::panga);
});

struct BoosterLesson {
    std::string_view title;
    std::string_view text;
    int booster;  // the booster index it uses
    std::string_view key;
};

constexpr std::array<BoosterLesson, 3> kLessons = {{
    {"HEALTH BOOSTER", "Let's Try Health Booster. Health Booster Increases Our Player Health back to 100%", 0,
     SharedPreferences::isTutorial1Finished},
    {"STRENGTH BOOSTER", "Strength Booster Increases Slap Strength by x2", 1,
     SharedPreferences::isTutorial2Finished},
    {"KILL BOOSTER", "Kill Booster Kills all the enemies INSTANTLY!", 2,
     SharedPreferences::isTutorial3Finished},
}};

// Lesson ids start at 1 but the array at 0: id 3 gives kLessons[2], the kill booster, while 0 or 4
// gives null, which callers must handle.
const BoosterLesson* lesson(int id) { return id >= 1 && id <= 3 ? &kLessons[id - 1] : nullptr; }

// Accepts a null parent and an index past the end, so lookups can be nested and a missing level
// simply ends in null.
engine::SceneObject* childAt(engine::SceneObject* parent, std::size_t index) {
    return parent && parent->children().size() > index ? parent->children()[index] : nullptr;
}

engine::Text* textOf(engine::SceneObject* o) { return o ? o->getComponent<engine::Text>() : nullptr; }
}  // namespace

void TutorialPowers::onCreate() {
    Instance.claimLast(this);
    // The flag is static and outlives a scene, so a new instance clears it; left true, it would
    // make ShowTutorial refuse every request.
    isTutorialActive = false;
    if (TutorialPop) TutorialPop->setActive(false);
}

void TutorialPowers::onDestroy() {
    // Only the instance still in the slot may clear the shared flag. If a newer one has claimed
    // it, its open pop-up must not be marked closed. The test has to precede the release.
    if (Instance.get() == this) isTutorialActive = false;
    Instance.release(this);
}

void TutorialPowers::ShowTutorial(int id) {
    if (isTutorialActive) return;  // one pop-up at a time: a second request would restart its wait
    if (GUIManager::Instance && GUIManager::Instance->EndlessMode) return;
    if (BadLogic::win || BadLogic::lose) return;  // the match is decided: the lesson waits for the next
    if (!TutorialPop) {
        engine::log::warning("booster tutorial {} asked for, but the scene has no pop-up", id);
        return;
    }
    // Must be set before GetPositionAndText, which reads the lesson from it; ButtonClicked relies
    // on it later too.
    TutorialID = id;
    const std::string text = GetPositionAndText();
    if (engine::Text* body = textOf(childAt(TutorialPop.get(), 0))) body->setText(text);
    startAction(openPopup());
}

// An unknown id highlights no booster, keeps the title and the current TutorialPop_Pos, and yields
// a placeholder text.
std::string TutorialPowers::GetPositionAndText() {
    engine::SceneObject* pop = TutorialPop.get();
    const BoosterLesson* l = lesson(TutorialID);
    if (l) {
        progressionlinks::readyBoosterTutorial(l->booster);
        // The title: the text at child 1 of child 1 of this object (the pop-up's second line).
        if (engine::Text* title = textOf(childAt(childAt(&object(), 1), 1)))
            title->setText(std::string(l->title));
        TutorialPop_Pos = {0.0f, 0.0f, 0.0f};
        if (pop) pop->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (pop) pop->transform().setLocalPosition(TutorialPop_Pos);
    return l ? std::string(l->text) : std::string("Tutorial.");
}

// Blocks presses before the pop-up becomes visible, so a tap meant for the fight cannot close it.
// TutorialPop is used unchecked because ShowTutorial turns back without one.
engine::Task TutorialPowers::openPopup() {
    tutblock = true;
    TutorialPop->setActive(true);
    isTutorialActive = true;
    BadLogic::pause = true;
    engine::timing().setTimeScale(0.0f);
    // Real time is needed here: the time scale is now 0, so a wait in game time would not end.
    co_await WaitForRealSeconds(kDeafSeconds);
    tutblock = false;
}

// Does not clear BadLogic::pause itself; it only looks, after the booster calls, whether the pause
// still holds.
void TutorialPowers::ButtonClicked() {
    if (tutblock) return;
    if (TutorialPop) TutorialPop->setActive(false);
    isTutorialActive = false;
    if (const BoosterLesson* l = lesson(TutorialID)) {
        progressionlinks::unreadyBoosterTutorial(l->booster);
        progressionlinks::useBooster(l->booster);
        // The key is written whatever came of useBooster, whose result is not examined here.
        engine::prefs().setString(l->key, "true");
        engine::prefs().flush();
    }
    // A booster that could not be used (none left) keeps the match paused behind the booster
    // store; the world must not run behind it.
    if (!BadLogic::pause) engine::timing().setTimeScale(1.0f);
    startAction(delayedPanga());
}

// Counts game time, so while the time scale is 0 this second does not pass and panga() waits with
// it.
engine::Task TutorialPowers::delayedPanga() {
    co_await engine::waitGameSeconds(1.0);
    panga();
}

void TutorialPowers::panga() {
    // Pause is tested again because it may have been set during the delay; the world then stays
    // frozen.
    if (!BadLogic::pause) engine::timing().setTimeScale(1.0f);
}
