// The sound switches on a scene's sources, the combat sound rules, and the coin spenders at their
// price.
#include "core/BadLogic.h"
#include "core/CoinManager.h"
#include "core/CoreState.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectFile.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/CoinsStore.h"
#include "progression/EventAnimBuyCompleted.h"
#include "progression/LifeControl.h"
#include "progression/LifePopup.h"
#include "progression/MusicAndSoundMan.h"
#include "progression/OptionChil.h"
#include "progression/OptionManager.h"
#include "progression/SettingCanvasByVek.h"
#include "progression/SoundManager.h"
#include "progression/TapSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Counts the voices in use on one source. A slot whose id is negative is idle, so the number of
// slots alone says nothing about what plays.
int voicesPlaying(const engine::AudioSource& s) {
    int n = 0;
    for (const auto& v : s.voices())
        n += v.id >= 0 ? 1 : 0;
    return n;
}

// Each test gets a new engine with silent audio and builds by hand just the few objects it needs,
// with no scene loaded. Components are wired through their public fields, mostly before the first
// frame runs.
class ProgressionTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::Engine::Options{1.0 / 60.0, 8}};

    ProgressionTest() {
        // The game keeps part of its state in statics, which outlive the engine of one test. Both
        // are cleared before anything is created, so that no test depends on which one ran before
        // it.
        CoreState::reset();
        LifeControl::resetStatics();
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        std::string error;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(engine::ProjectFile::load(eng.project(), engine::Assets::path("project.json"), error))
            << error;
        // Stands in for real sound output, while the sources still keep their voices, mute flags
        // and playing state for the tests to read.
        eng.addModule(engine::Audio::makeSilent());
    }
    engine::PreferenceStore& prefs() { return eng.preferences(); }
    // Creates an object under parent and returns the source on it. The tag decides how the source
    // is treated: the tests tag the music "MUSIC" and leave the effects untagged. A tag that the
    // project does not accept fails here instead of in a later mute check.
    engine::AudioSource* source(engine::SceneObject* parent, const char* name, const char* tag = nullptr) {
        auto* o = eng.world().createObject(name, parent);
        if (tag) {
            EXPECT_TRUE(o->setTag(tag));
        }
        return o->addComponent<engine::AudioSource>();
    }
};

TEST_F(ProgressionTest, SoundOffMutesEverySourceButTheMusic) {
    prefs().setInt("MUSIC", 1);
    prefs().setInt("SOUND", 1);
    auto* root = eng.world().createObject("Audio");
    engine::AudioSource* music = source(root, "Music", "MUSIC");
    engine::AudioSource* hit = source(root, "Hit");
    auto* manager = root->addComponent<MusicAndSoundMan>();
    auto* switchObject = eng.world().createObject("Sound");
    auto* button = switchObject->addComponent<engine::Button>();
    auto* sound = switchObject->addComponent<OptionChil>();
    sound->key = "SOUND";
    sound->bttn = {button};
    eng.runFrame();
    manager->changeInfo();
    EXPECT_TRUE(sound->status());
    EXPECT_FALSE(hit->getMute());

    // No frame runs between the click and the checks, so the flip from 1 to 0, the storing and the
    // muting must all happen within the click.
    button->click();  // the switch flips, stores and applies at once
    EXPECT_FALSE(sound->status());
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(prefs().getInt("SOUND", -1), 0);
    EXPECT_TRUE(hit->getMute());
    EXPECT_FALSE(music->getMute());
    EXPECT_FALSE(BadLogic::isVibration);
}

// The two sounds follow opposite rules. A hit requested while one is playing is dropped, whereas a
// damage sound cuts off the one before it. Either way a single voice is left, so the voice's id is
// needed to tell the two apart.
TEST_F(ProgressionTest, HitSoundWaitsForItselfDamageSoundAlwaysRestarts) {
    auto* root = eng.world().createObject("SoundManager");
    auto* sm = root->addComponent<SoundManager>();
    sm->Audio_Hit = source(root, "Hit");
    sm->Audio_Dame = source(root, "Dame");
    sm->clipHit = engine::AudioClip::silent("hit", 0.5);
    sm->clipDame = engine::AudioClip::silent("damage", 0.5);
    sm->clipDead_Player = engine::AudioClip::silent("death", 0.5);
    eng.runFrame();
    ASSERT_EQ(SoundManager::Instance.get(), sm);

    sm->playClipHit();
    EXPECT_TRUE(sm->Audio_Hit->isPlaying());
    sm->playClipHit();  // still playing: nothing new
    EXPECT_EQ(voicesPlaying(*sm->Audio_Hit), 1);

    sm->playClipDame();
    // The id is remembered because a count of one would also be seen if the second call had been
    // ignored. Only a different id shows that a new voice was started.
    const int damageVoice = sm->Audio_Dame->voices()[1].id;
    // The clip lasts 0.5 seconds, so after 0.1 the first damage sound still has 0.4 to play and
    // cannot have ended by itself.
    eng.runFor(0.1);
    sm->playClipDame();  // restarts: the earlier one is stopped
    int playing = 0;
    for (const auto& v : sm->Audio_Dame->voices())
        playing += v.id >= 0 ? 1 : 0;
    EXPECT_EQ(playing, 1);
    EXPECT_NE(sm->Audio_Dame->voices()[1].id, damageVoice);
}

TEST_F(ProgressionTest, RefillingLivesAtExactlyTheirPriceLeavesNoCoinsAndCapsTheLives) {
    // Marks the game as started before, so that the keeper takes the stored 4 lives and not the
    // full 5 of a fresh install.
    prefs().setInt("Lauched", 1);
    prefs().setInt("Lifes", 4);
    eng.world().createObject("Keeper")->addComponent<LifeControl>();
    auto* popupObject = eng.world().createObject("BuyLifePopup");
    auto* store = eng.world().createObject("CoinStore");
    // Closed to begin with, so that finding it active later can only come from the refused
    // purchase.
    store->setActive(false);
    auto* popup = popupObject->addComponent<LifePopup>();
    popup->CoinStore = store;

    // One coin below the price of 250, the closest amount that must still be refused.
    CoinManager::coin = 249;
    popup->RefillLivesWithCoins();  // short: the coin store opens, nothing else changes
    EXPECT_TRUE(store->activeSelf());
    EXPECT_EQ(LifeControl::GetLife(), 4);
    EXPECT_TRUE(popupObject->activeSelf());

    // Exactly the price: 250 - 250 leaves 0, and the lives go from 4 to the cap of 5. The new
    // total must also be in the preferences straight away, and the popup closes itself.
    CoinManager::coin = 250;
    popup->RefillLivesWithCoins();
    EXPECT_EQ(LifeControl::GetLife(), 5);
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(prefs().getInt("TotalCoins", -1), 0);
    EXPECT_FALSE(popupObject->activeSelf());
}

TEST_F(ProgressionTest, CoinStoreVideoPaysFiftyAndTheStoreShowsIt) {
    auto* panel = eng.world().createObject("CoinsStore");
    auto* label = eng.world().createObject("Text", panel)->addComponent<engine::Text>();
    auto* store = panel->addComponent<CoinsStore>();
    store->CoinsText = label;
    store->GetCoins();
    EXPECT_EQ(CoinManager::coin, 50);
    // The coin total changes inside GetCoins, but the label is checked only after a frame has
    // given the store the chance to show the new amount.
    eng.runFrame();
    EXPECT_EQ(label->text, "50");
}

TEST_F(ProgressionTest, AScenesSourcesFollowTheStoredSwitchesAsItOpens) {
    prefs().setInt("MUSIC", 0);
    prefs().setInt("SOUND", 1);
    auto* root = eng.world().createObject("Audio");
    // Built while inactive, so that the manager starts only when the whole tree is in place, as in
    // a scene that opens. Activating it must set the mutes by itself, since no frame is run before
    // the checks.
    root->setActive(false);
    engine::AudioSource* music = source(root, "Music", "MUSIC");
    engine::AudioSource* hit = source(root, "Hit");
    root->addComponent<MusicAndSoundMan>();
    root->setActive(true);
    EXPECT_TRUE(music->getMute());
    EXPECT_FALSE(hit->getMute());
}

TEST_F(ProgressionTest, SoundOffAlsoMutesTheSoundsKeptAcrossScenes) {
    prefs().setInt("MUSIC", 1);
    prefs().setInt("SOUND", 0);
    // The tap sound and the combat sounds sit on objects of their own, outside the tree that holds
    // the manager, so muting only the manager's children would miss them.
    auto* tapObject = eng.world().createObject("TapSound");
    engine::AudioSource* tap = tapObject->addComponent<engine::AudioSource>();
    tapObject->addComponent<TapSound>();
    auto* combat = eng.world().createObject("SoundManager");
    auto* sm = combat->addComponent<SoundManager>();
    sm->Audio_Hit = source(combat, "Hit");
    sm->Audio_Dame = source(combat, "Dame");
    auto* root = eng.world().createObject("Audio");
    engine::AudioSource* music = source(root, "Music", "MUSIC");
    auto* manager = root->addComponent<MusicAndSoundMan>();
    eng.runFrame();
    // Sound stored off: both are silent as they start, the music plays.
    EXPECT_TRUE(tap->getMute());
    EXPECT_TRUE(sm->Audio_Hit->getMute());
    EXPECT_TRUE(sm->Audio_Dame->getMute());
    EXPECT_FALSE(music->getMute());

    prefs().setInt("SOUND", 1);  // as a switch flip stores it
    // Writing the preference does not touch the sources by itself; changeInfo carries the new
    // value to them, including those outside the manager's tree.
    manager->changeInfo();
    EXPECT_FALSE(tap->getMute());
    EXPECT_FALSE(sm->Audio_Hit->getMute());
    EXPECT_FALSE(sm->Audio_Dame->getMute());
}

TEST_F(ProgressionTest, FloatingJoystickFollowsThePrimaryPointerWhileHeld) {
    auto& input = static_cast<engine::Input&>(eng.addModule(std::make_unique<engine::Input>()));
    auto* canvasObject = eng.world().createObject("Canvas");
    const engine::Canvas* canvas = canvasObject->addComponent<engine::Canvas>();
    auto* stick = eng.world().createObject("JoystickMain", canvasObject);
    auto* rect = stick->addComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    // Off centre on purpose. The pivot lies 0.25 * 300 = 75 units from the left edge and the
    // middle lies at 150, so code that put the middle under the pointer would be 75 units out.
    rect->pivot = {0.25f, 0.5f};
    rect->size = {300.0f, 200.0f};
    // The depth of 1 is there to be checked later: following the pointer may change x and y but
    // must leave z alone.
    stick->transform().setLocalPosition(engine::Vec3{200.0f, 150.0f, 1.0f});
    auto* follower = eng.world().createObject("Follower")->addComponent<SettingCanvasByVek>();
    follower->JoystickMain = rect;
    auto pointer = [&](engine::InputEvent::Type type, engine::Vec2 at) {
        engine::InputEvent e{type, 0};
        e.screen = at;
        input.handleEvent(e);
    };
    // Works out the pivot from the rectangle as laid out, at r.x + 75 and r.y + 100 for this size,
    // and converts it to screen coordinates. It can then be compared directly with the pointer's
    // position, whatever the canvas scale.
    auto pivotOnScreen = [&] {
        const engine::Rect r = rect->canvasRect();
        return canvas->canvasToScreen({r.x + r.w * rect->pivot.x, r.y + r.h * rect->pivot.y});
    };

    eng.runFrame();  // nothing held: it stays
    EXPECT_EQ(stick->transform().localPosition(), (engine::Vec3{200.0f, 150.0f, 1.0f}));
    pointer(engine::InputEvent::Type::PointerDown, {900.0f, 300.0f});
    eng.runFrame();
    EXPECT_NEAR(pivotOnScreen().x, 900.0f, 0.01f);
    EXPECT_NEAR(pivotOnScreen().y, 300.0f, 0.01f);
    EXPECT_FLOAT_EQ(stick->transform().localPosition().z, 1.0f);
    pointer(engine::InputEvent::Type::PointerMove, {400.0f, 620.0f});
    eng.runFrame();
    EXPECT_NEAR(pivotOnScreen().x, 400.0f, 0.01f);
    EXPECT_NEAR(pivotOnScreen().y, 620.0f, 0.01f);
    pointer(engine::InputEvent::Type::PointerUp, {400.0f, 620.0f});
    // Read before another frame runs, so this is the position from the last frame in which the
    // pointer was held. The move that follows must not shift it.
    const engine::Vec3 released = stick->transform().localPosition();
    pointer(engine::InputEvent::Type::PointerMove, {100.0f, 100.0f});
    eng.runFrame();  // released: it stays where it was last held
    EXPECT_EQ(stick->transform().localPosition(), released);
}

TEST_F(ProgressionTest, PurchaseAnimationRestartsOnEachPurchaseAndItsEndOnlyStopsTheAnimator) {
    auto* object = eng.world().createObject("BuyCompleted");
    auto* clip = object->addComponent<engine::KeyframeAnimation>();
    // Grows from nothing to full size in one second, so the clip's time shows directly how far the
    // animation has come.
    clip->times = {0.0f, 1.0f};
    clip->scales = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    auto* panel = eng.world().createObject("Panel", object);
    auto* title = eng.world().createObject("Title", panel)->addComponent<engine::Text>();
    auto* effect = object->addComponent<EventAnimBuyCompleted>();
    effect->anim = clip;
    effect->panel = panel;
    effect->txtTitle = title;
    eng.runFrame();
    EXPECT_FALSE(object->activeSelf());  // hidden before its first frame

    effect->setText("HEALTH");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(title->text, "HEALTH +1");
    eng.runFor(0.5);
    // Called by hand halfway through the clip. A stop at about 0.5 seconds can be told from a clip
    // that was rewound to 0 or had run to its end at 1.
    effect->disableAnim();  // the animation's end
    EXPECT_FALSE(clip->enabled());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(object->activeSelf());
    const float stoppedAt = clip->time();
    // The bound is loose, leaving room for a frame or so lost at the start, yet a clip that was
    // reset would fail it.
    EXPECT_GT(stoppedAt, 0.3f);
    eng.runFor(0.2);
    EXPECT_FLOAT_EQ(clip->time(), stoppedAt);

    // setText adds " +1" to the name it is given, while setTextCoin shows its text as it is. The
    // clip stood near 0.5, so a time below 0.1 means that it began again and did not resume.
    effect->setTextCoin("+50");  // the next purchase starts it over, title unchanged
    EXPECT_TRUE(clip->enabled());
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_LT(clip->time(), 0.1f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(title->text, "+50");
}

TEST_F(ProgressionTest, JoystickSideOptionStoresTheSideAtOnceAndOpensOnTheStoredOne) {
    struct Screen {
        engine::SceneObject *joyLeft, *btnLeft, *joyRight, *btnRight, *panel;
        OptionManager* manager;
    };
    // Builds a complete options screen in the same world. Its only link to an earlier one is the
    // stored preference, which is what the second call relies on.
    auto make = [&] {
        auto* root = eng.world().createObject("Options");
        // Values in a braced list are evaluated from left to right and must match the order of the
        // fields in Screen. The manager comes last, after the objects it will be given.
        Screen s{eng.world().createObject("JoyLeft", root),   eng.world().createObject("BtnLeft", root),
                 eng.world().createObject("JoyRight", root),  eng.world().createObject("BtnRight", root),
                 eng.world().createObject("GUI_OPJoy", root), root->addComponent<OptionManager>()};
        s.manager->JoyLeft = s.joyLeft;
        s.manager->btnLeft = s.btnLeft;
        s.manager->JoyRight = s.joyRight;
        s.manager->btnRight = s.btnRight;
        s.manager->GUI_OPJoy = s.panel;
        // Run only once the fields are set, because the manager brings its objects into line with
        // the stored side and needs them all by then.
        eng.runFrame();
        return s;
    };
    Screen first = make();  // nothing stored: the left-hand layout
    EXPECT_FALSE(first.panel->activeSelf());
    EXPECT_FALSE(first.manager->joyRight());
    // The objects are shown crosswise: the chosen side has its own btn object active together with
    // the joy object of the other side. Left gives btnLeft and joyRight, right gives btnRight and
    // joyLeft.
    EXPECT_TRUE(first.joyRight->activeSelf());
    EXPECT_TRUE(first.btnLeft->activeSelf());
    EXPECT_FALSE(first.joyLeft->activeSelf());
    EXPECT_FALSE(first.btnRight->activeSelf());

    first.manager->clickOpJoy();
    EXPECT_TRUE(first.panel->activeSelf());
    first.manager->clickActiveRight();
    // Despite the key's name, 1 stands for the right-hand side and 0 for the left. A missing value
    // counts as left, as the first screen showed.
    EXPECT_EQ(prefs().getInt("JOY_LEFT", -1), 1);
    EXPECT_TRUE(first.manager->joyRight());
    EXPECT_TRUE(first.btnRight->activeSelf());
    EXPECT_FALSE(first.btnLeft->activeSelf());
    EXPECT_TRUE(first.joyLeft->activeSelf());
    EXPECT_FALSE(first.joyRight->activeSelf());
    first.manager->clickBack();
    EXPECT_FALSE(first.panel->activeSelf());

    Screen again = make();  // the next options screen opens on the stored side
    EXPECT_TRUE(again.manager->joyRight());
    EXPECT_TRUE(again.btnRight->activeSelf());
    EXPECT_FALSE(again.btnLeft->activeSelf());
    // Switching back on the second screen covers the other direction, from a stored 1 to 0, and
    // shows that the choice is not tied to the screen that made it.
    again.manager->clickActiveLeft();
    EXPECT_EQ(prefs().getInt("JOY_LEFT", -1), 0);
    EXPECT_FALSE(again.manager->joyRight());
    EXPECT_TRUE(again.btnLeft->activeSelf());
    EXPECT_TRUE(again.joyRight->activeSelf());
    EXPECT_FALSE(again.joyLeft->activeSelf());
}

}  // namespace
