// The controls screen, built from its template: each key button waits for the new key and keeps it
// in the data folder at once, a taken key swaps, Escape and the menu keys change nothing, the
// default keys come back, and the connected gamepads are listed as they come and go.
#include "engine/ScratchFolder.h"  // tests/engine
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "progression/ControlsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using Action = engine::KeyBindings::Action;
namespace key = engine::key;

// Fixture with a real engine, its input module, an empty scratch data folder and the screen built
// from the gui/Controls template. The tests act only through button clicks and raw input events,
// then compare three places that must agree: the texts on the screen, the live bindings held by
// the input module, and the key file that kept() reads back.
class ControlsScreenTest : public testing::Test {
protected:
    engine::Engine eng;
    // The engine owns the module through the unique_ptr, so this reference is valid only as long
    // as eng. It must stay declared below eng, because members are initialised in the order they
    // are declared.
    engine::Input& input = static_cast<engine::Input&>(eng.addModule(std::make_unique<engine::Input>()));
    ScratchFolder folder;
    engine::SceneObject* screen = nullptr;
    ControlsScreen* controls = nullptr;

    void SetUp() override {
        engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
        // Set before the screen is built, so that the key file is looked for and written in this
        // test's own folder and not in the player's.
        engine::DataFolder::setOverride(folder.path());
        std::string error;
        ASSERT_TRUE(engine::ProjectFile::load(eng.project(), engine::Assets::path("project.json"), error))
            << error;
        engine::SceneObject* canvas = eng.world().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        screen = engine::SceneLoader::instantiate(eng.world(), "gui/Controls", canvas);
        ASSERT_NE(screen, nullptr);
        // Hidden first, so that open() has to be what brings the screen up.
        screen->setActive(false);
        controls = screen->getComponent<ControlsScreen>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // screen and controls without checking for null.
        ASSERT_NE(controls, nullptr);
        controls->open();
        eng.runFrame();
    }
    // The override is global and would reach the next test. TearDown runs before the members are
    // destroyed, so it is cleared while the scratch folder still exists.
    void TearDown() override { engine::DataFolder::setOverride(""); }

    // Returns a readable placeholder when the object or its text is missing, so a wrong path fails
    // as a text mismatch that names the path instead of crashing.
    std::string shown(const std::string& path) const {
        engine::SceneObject* o = screen->findChild(path);
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    // The order is fixed, player 1 before player 2 and Up, Down, Left, Right within each. That is
    // why the default keys read W, S, A, D in the expected lists.
    std::vector<std::string> keyNames() const {
        std::vector<std::string> names;
        for (const char* player : {"Player1", "Player2"})
            for (const char* row : {"Up", "Down", "Left", "Right"})
                names.push_back(shown(std::string("Frame/") + player + "/" + row + "/Key/Label"));
        return names;
    }
    // Takes a short path such as "Player1/Up" and clicks Frame/Player1/Up/Key. A failed ASSERT
    // leaves only this helper, and the calling test carries on.
    void clickKey(const std::string& playerAndRow) {
        engine::SceneObject* o = screen->findChild("Frame/" + playerAndRow + "/Key");
        ASSERT_NE(o, nullptr) << playerAndRow;
        ASSERT_TRUE(o->getComponent<engine::Button>()->click());
        eng.runFrame();
    }
    void click(const std::string& path) {
        ASSERT_TRUE(screen->findChild(path)->getComponent<engine::Button>()->click());
        eng.runFrame();
    }
    // The frame runs between press and release, so the screen has a whole frame with the key down.
    // The release then keeps the key from counting as held in the next step.
    void pressKey(int code) {
        input.handleEvent({InputEvent::Type::KeyDown, code});
        eng.runFrame();
        input.handleEvent({InputEvent::Type::KeyUp, code});
    }
    // Parses the file afresh instead of asking the input module, which proves that the change
    // reached the disk. If the file is missing or unreadable the test is already marked as failed,
    // and the default bindings are returned just to let it go on.
    engine::KeyBindings kept() const {
        std::string text, why;
        EXPECT_TRUE(engine::DataFolder::readFile(engine::KeyBindings::kFileName, text));
        auto b = engine::KeyBindings::fromText(text, why);
        EXPECT_TRUE(b) << why;
        return b ? *b : engine::KeyBindings();
    }
    std::string prompt() const { return shown("Frame/Prompt"); }
};

TEST_F(ControlsScreenTest, EveryKeyOfBothPlayersIsShownByName) {
    EXPECT_TRUE(screen->activeInHierarchy());
    EXPECT_EQ(keyNames(), (std::vector<std::string>{"W", "S", "A", "D", "UP", "DOWN", "LEFT", "RIGHT"}));
    EXPECT_EQ(prompt(), "Choose a key to change it");
}

TEST_F(ControlsScreenTest, AKeyButtonTakesTheNextKeyAndKeepsItAtOnce) {
    clickKey("Player1/Up");
    EXPECT_EQ(controls->waitingFor(), Action::Player1Up);
    EXPECT_EQ(shown("Frame/Player1/Up/Key/Label"), "...");
    EXPECT_EQ(prompt(), "Press the new key for PLAYER 1 UP (Escape keeps W)");

    pressKey(key::I);
    EXPECT_FALSE(controls->waitingFor());
    EXPECT_EQ(shown("Frame/Player1/Up/Key/Label"), "I");
    EXPECT_EQ(prompt(), "PLAYER 1 UP is now I");
    EXPECT_EQ(kept().key(Action::Player1Up), key::I);
    // No frame runs between this event and the reading of the axis, so the new binding has to be
    // in force in the input module itself.
    input.handleEvent({InputEvent::Type::KeyDown, key::I});
    EXPECT_EQ(input.axis("Vertical"), 1.0f) << "the new key steers at once";
    input.handleEvent({InputEvent::Type::KeyUp, key::I});

    // A key that steered something else swaps with the old key.
    clickKey("Player1/Left");
    pressKey(key::Right);
    EXPECT_EQ(prompt(), "PLAYER 1 LEFT is now RIGHT, and PLAYER 2 RIGHT takes A");
    EXPECT_EQ(keyNames(), (std::vector<std::string>{"I", "S", "RIGHT", "D", "UP", "DOWN", "LEFT", "A"}));
    EXPECT_EQ(kept().key(Action::Player2Right), key::A);
}

TEST_F(ControlsScreenTest, EscapeAndTheMenuKeysKeepTheOldKey) {
    const engine::KeyBindings before = input.bindings();
    struct Case {
        int key;
        std::string said;
    };
    const Case cases[] = {
        {key::Escape, "PLAYER 2 UP stays UP"},
        {key::Space, "SPACE is kept for the menus and the window: PLAYER 2 UP stays UP"},
        {key::Return, "RETURN is kept for the menus and the window: PLAYER 2 UP stays UP"},
        {key::F12, "F12 is kept for the menus and the window: PLAYER 2 UP stays UP"},
    };
    // The cases share one screen, so each pass also shows that the refusal before it left the
    // button able to wait for a key again.
    for (const Case& c : cases) {
        clickKey("Player2/Up");
        pressKey(c.key);
        EXPECT_EQ(prompt(), c.said);
        EXPECT_EQ(shown("Frame/Player2/Up/Key/Label"), "UP");
        // Escape normally belongs to the menus; while a key is awaited it must be used up here and
        // not ask for a pause as well.
        EXPECT_FALSE(input.pauseRequested());
    }
    EXPECT_EQ(input.bindings(), before);
    std::string text;
    EXPECT_FALSE(engine::DataFolder::readFile(engine::KeyBindings::kFileName, text))
        << "nothing changed, nothing kept";

    // Closing while a key is waited for keeps the old one and stops waiting.
    clickKey("Player2/Up");
    click("Frame/BtnBack");
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_FALSE(input.capturingKey());
    // K would be accepted as a new key if the closed screen were still capturing, so unchanged
    // bindings prove that the wait has ended.
    pressKey(key::K);
    EXPECT_EQ(input.bindings(), before);
}

// Undoes both kinds of change at once. Player 1 Down goes from S to K, a free key; player 2 Down
// then takes W, which hands DOWN to player 1 Up.
TEST_F(ControlsScreenTest, DefaultKeysPutWASDAndTheArrowsBack) {
    clickKey("Player1/Down");
    pressKey(key::K);
    clickKey("Player2/Down");
    pressKey(key::W);  // player 1's up takes the down arrow
    // Makes sure there is something to undo; otherwise the comparisons with the defaults below
    // would pass even if the button did nothing.
    ASSERT_NE(input.bindings(), engine::KeyBindings());
    click("Frame/BtnDefaults");
    EXPECT_EQ(input.bindings(), engine::KeyBindings());
    EXPECT_EQ(kept(), engine::KeyBindings());
    EXPECT_EQ(keyNames(), (std::vector<std::string>{"W", "S", "A", "D", "UP", "DOWN", "LEFT", "RIGHT"}));
    EXPECT_EQ(prompt(), "The default keys are back: W A S D for player 1, the arrow keys for player 2");
}

TEST_F(ControlsScreenTest, TheConnectedGamepadsAreListedAsTheyComeAndGo) {
    const std::string where = "Mappings for unusual pads: gamecontrollerdb.txt in " + folder.path();
    EXPECT_EQ(shown("Frame/Gamepads"), "No gamepad connected\n" + where);
    input.attachPad(11, nullptr, "Odd Pad");
    input.attachPad(12, nullptr, "Arcade Stick");
    input.attachPad(13, nullptr, "Third Pad");
    eng.runFrame();
    EXPECT_EQ(shown("Frame/Gamepads"),
              "PLAYER 1: Odd Pad\nPLAYER 2: Arcade Stick\nNOT USED: Third Pad\n" + where);
    // The last value is the pad's id as given to attachPad. With pad 11 gone, pad 12 stays with
    // player 2 and the spare pad is not moved up into the free place.
    input.handleEvent({InputEvent::Type::PadRemoved, 0, 11});
    eng.runFrame();
    EXPECT_EQ(shown("Frame/Gamepads"), "PLAYER 2: Arcade Stick\nNOT USED: Third Pad\n" + where);
}

}  // namespace
