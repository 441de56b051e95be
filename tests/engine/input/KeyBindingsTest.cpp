// The steering keys of both players: names as shown, rebinding that swaps instead of losing a key,
// the file round-trips, and a damaged file gives the default keys with a log line. Also the
// input module's use of them: its axes follow the bindings, and a key can be captured for
// rebinding without steering or pausing.
#include "engine/input/KeyBindings.h"

#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

using Action = KeyBindings::Action;

TEST(KeyBindingsTest, TheDefaultsAreWASDAndTheArrowsShownByName) {
    const KeyBindings defaults;
    EXPECT_EQ(defaults.key(Action::Player1Up), key::W);
    EXPECT_EQ(defaults.key(Action::Player1Down), key::S);
    EXPECT_EQ(defaults.key(Action::Player1Left), key::A);
    EXPECT_EQ(defaults.key(Action::Player1Right), key::D);
    EXPECT_EQ(defaults.key(Action::Player2Up), key::Up);
    EXPECT_EQ(defaults.key(Action::Player2Down), key::Down);
    EXPECT_EQ(defaults.key(Action::Player2Left), key::Left);
    EXPECT_EQ(defaults.key(Action::Player2Right), key::Right);

    EXPECT_EQ(KeyBindings::keyName(key::W), "W");
    EXPECT_EQ(KeyBindings::keyName(key::Left), "LEFT");
    EXPECT_EQ(KeyBindings::keyName(SDL_SCANCODE_LSHIFT), "LEFT SHIFT");
    EXPECT_EQ(KeyBindings::keyName(SDL_SCANCODE_KP_4), "KEYPAD 4");
    // A code without a key name still gets a label, the word KEY and its number. 0 is SDL's
    // unknown scancode, and 400 lies within SDL's range but has no name.
    EXPECT_EQ(KeyBindings::keyName(0), "KEY 0");
    EXPECT_EQ(KeyBindings::keyName(400), "KEY 400");
    EXPECT_EQ(KeyBindings::player(Action::Player2Left), 2);
    EXPECT_STREQ(KeyBindings::direction(Action::Player2Left), "LEFT");
    EXPECT_EQ(KeyBindings::actionFromId("player2.left"), Action::Player2Left);
    EXPECT_FALSE(KeyBindings::actionFromId("player3.left"));
}

TEST(KeyBindingsTest, RebindingSwapsWithTheKeysOwnerAndKeepsTheMenuKeys) {
    KeyBindings b;
    std::string why;
    // A free key: only the action changes.
    ASSERT_TRUE(b.rebind(Action::Player1Up, key::I, why)) << why;
    EXPECT_EQ(b.key(Action::Player1Up), key::I);
    // A key of another action: that action takes the old key.
    ASSERT_TRUE(b.rebind(Action::Player1Left, key::Right, why)) << why;
    EXPECT_EQ(b.key(Action::Player1Left), key::Right);
    // Player 1's left was A and takes the right arrow, so the arrow's former owner, player 2's
    // right, gets A. The eight actions keep eight different keys.
    EXPECT_EQ(b.key(Action::Player2Right), key::A);
    // Its own key again changes nothing.
    ASSERT_TRUE(b.rebind(Action::Player1Left, key::Right, why));
    EXPECT_EQ(b.key(Action::Player2Right), key::A);

    // The snapshot is taken after the accepted rebinds. The refused calls below must leave the
    // whole set equal to it, so a refusal has to come before any key is changed.
    const KeyBindings before = b;
    for (int reserved : {key::Escape, key::Return, static_cast<int>(SDL_SCANCODE_KP_ENTER), key::Space,
                         key::F11, key::F12}) {
        // Emptied on each pass, so that the message for the previous key cannot satisfy the search
        // for this one.
        why.clear();
        EXPECT_FALSE(b.rebind(Action::Player2Up, reserved, why)) << reserved;
        EXPECT_NE(why.find("is kept for the menus and the window"), std::string::npos) << why;
    }
    // Valid SDL scancodes lie between 0, which means unknown, and 512, the size of SDL's key
    // table. So 512 is the first value past the end.
    for (int unknown : {0, -5, 512, 100000}) {
        EXPECT_FALSE(b.rebind(Action::Player2Up, unknown, why)) << unknown;
    }
    EXPECT_EQ(b, before);
}

TEST(KeyBindingsTest, TheFileRoundTripsByScancode) {
    KeyBindings b;
    std::string why;
    ASSERT_TRUE(b.rebind(Action::Player1Up, SDL_SCANCODE_BACKSLASH, why));  // a name that needs escaping
    ASSERT_TRUE(b.rebind(Action::Player2Down, SDL_SCANCODE_KP_2, why));
    // D belongs to player 1's right, so this is a swap: player 1's right gets the left arrow, and
    // the file has to carry both halves.
    ASSERT_TRUE(b.rebind(Action::Player2Left, key::D, why));
    const std::string text = b.toText();
    EXPECT_NE(text.find("\"player1.up\": 49"), std::string::npos) << text;
    EXPECT_NE(text.find("KEYPAD 2"), std::string::npos) << text;
    auto back = KeyBindings::fromText(text, why);
    ASSERT_TRUE(back) << why << "\n" << text;
    EXPECT_EQ(*back, b);
}

TEST(KeyBindingsTest, ADamagedFileGivesTheDefaultKeysWithALogLine) {
    const std::string good = KeyBindings().toText();
    // Makes a damaged copy by replacing the first occurrence of a piece of the good text. The
    // piece must exist: if the written format changes, find gives npos and replace throws instead
    // of testing an undamaged file.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    // The edits count on the default scancodes: 26 is W, 22 is S, 82 is the up arrow and 41 is
    // Escape. Writing 22 for player1.up therefore collides with player1.down on S. The
    // "player2.up" entry goes together with its comma, so the rest is still JSON and the missing
    // key is what gets reported. The last text is one byte over the limit and must be refused for
    // its size, before parsing would call the blanks bad JSON.
    const Case cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() / 2), "not JSON"},
        {"[26, 22, 4, 7]", "not a JSON object"},
        {with("\"version\": 1", "\"version\": 7"), "unknown version"},
        {with("\"player2.up\": 82,", ""), "\"player2.up\" is missing"},
        {with("\"player1.up\": 26", "\"player1.up\": \"W\""), "\"player1.up\" is not a whole number"},
        {with("\"player1.up\": 26", "\"player1.up\": 26.5"), "\"player1.up\" is not a whole number"},
        {with("\"player1.up\": 26", "\"player1.up\": 0"), "\"player1.up\" is not a key of the keyboard"},
        {with("\"player1.up\": 26", "\"player1.up\": 9999"), "\"player1.up\" is not a key of the keyboard"},
        {with("\"player1.up\": 26", "\"player1.up\": 41"), "ESCAPE is kept for the menus"},
        {with("\"player1.up\": 26", "\"player1.up\": 22"), "S is bound twice"},
        {std::string(KeyBindings::kMaxFileBytes + 1, ' '), "larger than"},
    };
    ScratchFolder folder;
    // Points the file calls below at the test's own folder, so the player's real key file is
    // neither read nor overwritten.
    DataFolder::setOverride(folder.path());
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(KeyBindings::fromText(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;

        ASSERT_TRUE(DataFolder::writeFile(KeyBindings::kFileName, c.text));
        // A new capture for each case, begun after the file is written, so the count of one line
        // belongs to this load alone.
        LogCapture log;
        EXPECT_EQ(KeyBindings::load(), KeyBindings()) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        // The reason comes from the direct fromText call above, so load must pass the parser's
        // reason on word for word.
        EXPECT_EQ(log.lines()[0].text,
                  "The key bindings are damaged (" + why + "); the default keys are used");
    }

    // A kept file is read back; no file yet is the defaults, with no warning.
    KeyBindings mine;
    std::string why;
    ASSERT_TRUE(mine.rebind(Action::Player2Up, key::O, why));
    ASSERT_TRUE(mine.save());
    EXPECT_EQ(KeyBindings::load(), mine);
    std::filesystem::remove(folder.file(KeyBindings::kFileName));
    LogCapture log;
    EXPECT_EQ(KeyBindings::load(), KeyBindings());
    // Only warnings are refused here; lines of other levels may appear when there is no file.
    for (const LogLine& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    DataFolder::setOverride("");
}

// Feeds key events straight into the input module, with no window or SDL event queue. The engine
// owns the module and the fixture keeps a reference to it, so engine must be declared before
// input.
class InputBindingsTest : public testing::Test {
protected:
    Engine engine;
    Input& input = static_cast<Input&>(engine.addModule(std::make_unique<Input>()));
    void press(int code, bool repeat = false) {
        InputEvent e{InputEvent::Type::KeyDown, code};
        e.repeat = repeat;
        input.handleEvent(e);
    }
    void release(int code) { input.handleEvent({InputEvent::Type::KeyUp, code}); }
};

TEST_F(InputBindingsTest, TheAxesFollowTheBindings) {
    KeyBindings b;
    std::string why;
    ASSERT_TRUE(b.rebind(Action::Player1Up, key::I, why));
    ASSERT_TRUE(b.rebind(Action::Player1Left, key::Right, why));  // player 2's right takes A
    input.applyBindings(b);
    EXPECT_EQ(input.bindings(), b);
    struct Case {
        int key;
        const char* axis;
        float value;
    };
    // Moved keys appear with their old axis as well as the new one: the right arrow gives -1 on
    // Horizontal and must give 0 on Horizontal2, which it drove by default.
    const Case cases[] = {
        {key::I, "Vertical", 1.0f},        {key::W, "Vertical", 0.0f},    {key::Right, "Horizontal", -1.0f},
        {key::Right, "Horizontal2", 0.0f}, {key::A, "Horizontal2", 1.0f}, {key::A, "Horizontal", 0.0f},
        {key::S, "Vertical", -1.0f},       {key::Up, "Vertical2", 1.0f},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(input.axis(c.axis), c.value) << KeyBindings::keyName(c.key) << " on " << c.axis;
        release(c.key);
    }
}

TEST_F(InputBindingsTest, ACapturedKeyNeitherSteersNorPauses) {
    input.beginKeyCapture();
    EXPECT_TRUE(input.capturingKey());
    // An armed capture has no result until a key goes down.
    EXPECT_FALSE(input.takeCapturedKey());
    press(key::W);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_FALSE(input.capturingKey());
    // The first key ends the capture, but its code waits here until it is taken.
    EXPECT_EQ(input.takeCapturedKey(), key::W);
    EXPECT_FALSE(input.takeCapturedKey()) << "taken once";
    release(key::W);

    // Escape is captured too (the caller's "cancel"), without a pause request.
    input.beginKeyCapture();
    press(key::Escape);
    EXPECT_FALSE(input.pauseRequested());
    EXPECT_EQ(input.takeCapturedKey(), key::Escape);
    release(key::Escape);

    // A key held before the capture repeating is not the new key; cancelling captures nothing.
    press(key::D);
    input.beginKeyCapture();
    // Auto-repeat of D must leave the capture waiting, or a key still held when the capture starts
    // would be bound at once.
    press(key::D, true);
    EXPECT_TRUE(input.capturingKey());
    input.cancelKeyCapture();
    // After the cancel, keys steer again: S is not captured and drives Vertical to -1.
    press(key::S);
    EXPECT_FALSE(input.takeCapturedKey());
    EXPECT_EQ(input.axis("Vertical"), -1.0f);
}

}  // namespace
}  // namespace engine
