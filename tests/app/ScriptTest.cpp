// Scripted runs: steps are checked before anything runs, taps go through hit-testing like a finger,
// expectations report the failing step and end with status 1, and the whole game runs a script
// headless from the command line.
#include "app/Application.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SqlitePreferenceStore.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Display.h"
#include "engine/platform/Script.h"
#include "engine/render/Screen.h"
#include "engine/ui/Blocker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using engine::Script;

namespace {

// A parse failure is recorded without stopping the test, and the caller then gets an empty script,
// so it still has a value to work with. The fallback is dereferenced unchecked and so relies on
// empty text being accepted by the parser.
Script parsed(const std::string& text) {
    std::string error;
    auto script = Script::parse(text, "test.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : *Script::parse("", "empty", error);
}

// The nine lines of text give seven steps, because the comment and the blank line produce none.
// The last line has no line break and must still be read.
TEST(ScriptParseTest, StepsAndArgumentsAreRead) {
    Script s = parsed(
        "# a comment\n"
        "\n"
        "tap Canvas/GUIStart/BtnPlay\n"
        "tap Play Again\r\n"
        "axis Horizontal -0.5\n"
        "  expect-text \"Canvas/Coin Text\" 10 coins \n"
        "expect-pref StoryName \"say \\\"hi\\\"\"\n"
        "wait 1.5\n"
        "dump-prefs");
    // This has to stop the test when it fails, since the lines below index up to steps()[6].
    ASSERT_EQ(s.steps().size(), 7u);
    EXPECT_EQ(s.steps()[0].args, (std::vector<std::string>{"Canvas/GUIStart/BtnPlay"}));
    // A tap takes the rest of its line as one argument, so a label with a space needs no quotes.
    // The carriage return of a Windows line ending must not end up in it.
    EXPECT_EQ(s.steps()[1].args, (std::vector<std::string>{"Play Again"}));
    EXPECT_EQ(s.steps()[2].args, (std::vector<std::string>{"Horizontal", "-0.5"}));
    // The path holds a space and is therefore quoted, while the last argument runs to the end of
    // the line unquoted. The blanks before the command and after "coins" are dropped.
    EXPECT_EQ(s.steps()[3].args, (std::vector<std::string>{"Canvas/Coin Text", "10 coins"}));
    EXPECT_EQ(s.steps()[3].line, 6);
    // Inside a quoted argument the script writes a quote as backslash and quote, and the parser
    // hands on the bare quote.
    EXPECT_EQ(s.steps()[4].args, (std::vector<std::string>{"StoryName", "say \"hi\""}));
    EXPECT_EQ(s.steps()[6].command, "dump-prefs");
}

TEST(ScriptParseTest, BadStepsRefuseTheWholeScript) {
    const std::pair<const char*, const char*> bad[] = {
        {"jump 3", "test.txt:1: unknown step \"jump\""},
        {"frames 1\nframes 0", "test.txt:2: the frame count must be a whole number from 1 to 1000000"},
        {"frames many", "test.txt:1: the frame count must be a whole number from 1 to 1000000"},
        {"axis Horizontal 2", "test.txt:1: the axis value must be a number from -1 to 1"},
        {"axis Horizontal", "test.txt:1: axis takes 2 arguments"},
        {"wait -1", "test.txt:1: the wait must be a number of seconds from 0 to 3600"},
        {"wait nan", "test.txt:1: the wait must be a number of seconds from 0 to 3600"},
        {"screenshot shot.jpg", "test.txt:1: the screenshot must be a file name ending in .png"},
        {"dump-prefs now", "test.txt:1: dump-prefs takes 0 arguments"},
        {"tap \"open", "test.txt:1: a quoted argument is not closed"},
        {"tap a\x01b", "test.txt:1: the line holds control characters"},
        {"expect-scene", "test.txt:1: expect-scene takes 1 argument"},
        {"record-audio mix.mp3 5", "test.txt:1: the recording must be a file name ending in .wav"},
        {"record-audio mix.wav 0",
         "test.txt:1: the recording's length must be a number of seconds above 0, at most 300"},
        {"record-audio mix.wav 301",
         "test.txt:1: the recording's length must be a number of seconds above 0, at most 300"},
        {"record-audio mix.wav", "test.txt:1: record-audio takes 2 arguments"},
    };
    for (const auto& [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(Script::parse(text, "test.txt", error)) << text;
        EXPECT_EQ(error, why);
    }
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/script.txt", error));
    // A line of 5004 characters is refused as well. Only the refusal is checked here, not its
    // wording.
    EXPECT_FALSE(Script::parse("tap " + std::string(5000, 'x'), "long", error));
}

// A component of the tests that refers to objects, as a screen controller does: one object, a list
// of buttons, and an operation that buttons bind (by data or by code).
class Picker : public engine::Behaviour {
public:
    // A single reference, which a script reaches as @Picker.panel without an index.
    engine::Handle<engine::SceneObject> panel;
    // A list of references, so a script path through it must name an element, as in
    // @Picker.buttons[1].
    std::vector<engine::Handle<engine::Button>> buttons;
    // A registered field that refers to no object, there to make a path through it fail with its
    // own message.
    int count = 0;
    // The argument of the latest Pick. Tests clear it first when they want to show that a tap did
    // not arrive.
    std::string last;
    void Pick(std::string name) { last = name; }
};
// Being at namespace scope, this registers the type before any test runs. The strings given here
// are the names that script paths, tap-op and bindOp look up, so renaming one means changing the
// scripts below too.
const engine::ComponentType<Picker> pickerType("Picker", [](auto& t) {
    t.field("panel", &Picker::panel)
        .field("buttons", &Picker::buttons)
        .field("count", &Picker::count)
        .op("Pick", &Picker::Pick);
});

// A menu scene built in code: a canvas with a Play button (text "Play") that counts its clicks and
// stores a preference, and a blocker that can be shown over it.
class ScriptRunTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Counted by the Play button's listener and mirrored in the preference "Clicks", so both the
    // test and a script can check it.
    int clicks = 0;
    // What dump-prefs prints goes to the first stream, and the reports of failed steps go to the
    // second.
    std::ostringstream out, errors;

    void SetUp() override {
        // The screen size is global state. It is fixed here so that tap positions don't depend on
        // an earlier test, and TearDown puts the defaults back.
        engine::Screen::setSize(1920, 1080);
        // Input is the only module added. The tests for screenshots and recordings count on the
        // display and audio modules being absent.
        engine.addModule(std::make_unique<engine::Input>());
        // The scene is built by this function when it loads, not when it is registered. It
        // captures the fixture because the button's listener needs the counter and the engine.
        engine.scenes().registerScene("Menu", [this](engine::World& world) {
            engine::SceneObject* canvas = world.createObject("Canvas");
            canvas->addComponent<engine::Canvas>();
            engine::SceneObject* play = world.createObject("BtnPlay", canvas);
            auto* rect = play->addComponent<engine::RectTransform>();
            rect->size = {300, 120};
            auto* button = play->addComponent<engine::Button>();
            button->onClick.addListener([this] {
                ++clicks;
                engine.preferences().setInt("Clicks", clicks);
                // The second click changes the scene from within the listener. It uses load, not
                // the loadNow that SetUp calls, and a script's next step must already find the new
                // scene active.
                if (clicks == 2) engine.scenes().load("Next");
            });
            // The text sits on a child of the button, so expect-text on Canvas/BtnPlay and a tap
            // by "Play" both have to look below the button for it.
            engine::SceneObject* label = world.createObject("Label", play);
            label->addComponent<engine::RectTransform>()->stretchToParent();
            label->addComponent<engine::Text>()->text = "Play";
            // It follows the button among the canvas's children and starts inactive, so taps reach
            // the button until a test switches it on.
            engine::SceneObject* blocker = world.createObject("Blocker", canvas);
            blocker->addComponent<engine::Blocker>();
            blocker->setActive(false);
        });
        engine.scenes().registerScene("Next", [](engine::World& world) { world.createObject("Empty"); });
        // Stops the test if the scene could not be built, since the tests rely on its objects.
        ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    }
    void TearDown() override {
        engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Every call parses a new script, named test.txt with steps counted from 1, but goes on with
    // the same engine and the same streams. Clicks, preferences and earlier error text therefore
    // carry over from one call to the next.
    int run(const std::string& text) { return parsed(text).run(engine, out, errors); }
};

// The first tap names a path. The second gives "Play", which is no path in the scene, so the step
// falls back to a shown button with that text. That is the second click, which loads Next.
TEST_F(ScriptRunTest, TapsClickButtonsByPathOrTextAndExpectationsPass) {
    EXPECT_EQ(run("expect-scene Menu\n"
                  "expect-shown Canvas/BtnPlay\n"
                  "expect-text Canvas/BtnPlay Play\n"
                  "tap Canvas/BtnPlay\n"
                  "expect-pref Clicks 1\n"
                  "tap Play\n"
                  "expect-scene Next\n"),
              0)
        << errors.str();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunTest, ExpectTextReadsTheShownLabelOfAToggle) {
    engine::SceneObject* toggle = engine.world().createObject("Toggle", engine.world().find("Canvas"));
    // Uses the name as the text too, so the expected text tells which of the two labels was read.
    auto label = [&](const char* name, bool shown) {
        engine::SceneObject* o = engine.world().createObject(name, toggle);
        o->addComponent<engine::Text>()->text = name;
        o->setActive(shown);
        return o;
    };
    engine::SceneObject* on = label("ON", false);
    engine::SceneObject* off = label("OFF", true);
    // ON is the first child but hidden, so the shown OFF has to win over the order of creation.
    EXPECT_EQ(run("expect-text Canvas/Toggle OFF\n"), 0) << errors.str();
    on->setActive(true);
    off->setActive(false);
    EXPECT_EQ(run("expect-text Canvas/Toggle ON\n"), 0) << errors.str();
    toggle->setActive(false);  // nothing shown: the first label below, as it would read when shown
    // With the parent hidden neither label is shown, so the order decides and ON is read. A path
    // straight to OFF still gives that label's own text.
    EXPECT_EQ(run("expect-text Canvas/Toggle ON\nexpect-text Canvas/Toggle/OFF OFF\n"), 0) << errors.str();
}

TEST_F(ScriptRunTest, ABlockerSwallowsTheTap) {
    // findPath also returns inactive objects, which is what allows the hidden blocker to be
    // switched on here.
    Script::findPath("Canvas/Blocker")->setActive(true);
    // The tap step itself succeeds, because it only touches the screen and doesn't promise a
    // click. The two extra frames give a late click time to show up before the count is checked.
    EXPECT_EQ(run("tap Canvas/BtnPlay\nframes 2"), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunTest, AFailedExpectationNamesTheStepAndEndsWithOne) {
    // The cases share one engine, so their order matters: "Clicks" must be looked up while it is
    // not stored yet, before the later case taps the button and stores 1.
    const std::pair<const char*, const char*> failing[] = {
        {"expect-scene Other", "step 1 \"expect-scene Other\" failed: the active scene is \"Menu\""},
        {"frames 1\nexpect-shown Canvas/Blocker", "failed: \"Canvas/Blocker\" is hidden"},
        {"expect-shown Canvas/Nothing", "failed: there is no object at \"Canvas/Nothing\""},
        {"expect-text Canvas/BtnPlay Stop", "failed: the text is \"Play\""},
        {"expect-pref Clicks 1", "failed: the key \"Clicks\" is not stored"},
        {"tap Canvas/BtnPlay\nexpect-pref Clicks 5",
         "test.txt:2: step 2 \"expect-pref Clicks 5\" failed: \"Clicks\" holds \"1\""},
        {"tap Missing", "failed: no object at \"Missing\" and no shown button with that text"},
        {"axis Sideways 1", "failed: there is no axis \"Sideways\""},
    };
    for (const auto& [text, why] : failing) {
        // Empties the stream so that a message from an earlier case can't satisfy the search
        // below.
        errors.str("");
        EXPECT_EQ(run(text), 1) << text;
        EXPECT_NE(errors.str().find(why), std::string::npos) << errors.str();
    }
}

// Two Pickers: the first refers to the canvas and to two buttons bound (by code) to its Pick with
// "left" and "right"; the second refers to nothing.
class ComponentPathTest : public ScriptRunTest {
protected:
    Picker* first = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;

    void SetUp() override {
        // The base scene comes first, since the objects below are added to its canvas.
        ScriptRunTest::SetUp();
        engine::World& world = engine.world();
        engine::SceneObject* canvas = world.find("Canvas");
        // Places the buttons 800 units apart at a width of 200, and 300 units off the Play
        // button's height, so a tap meant for one can't land on another.
        auto button = [&](const char* name, float x) {
            engine::SceneObject* o = world.createObject(name, canvas);
            o->addComponent<engine::RectTransform>()->size = {200, 100};
            o->transform().setLocalPosition({x, -300, 0});
            return o->addComponent<engine::Button>();
        };
        left = button("Left", -400);
        right = button("Right", 400);
        // This Picker is created before the one on "Other", which makes it Picker[0]. It is also
        // the one meant when a path gives no index.
        first = world.createObject("Controller")->addComponent<Picker>();
        first->panel = canvas;
        // The order fixes the script indexes: buttons[0] is Left and buttons[1] is Right.
        first->buttons = {left, right};
        // Picker[1] keeps an empty panel and has no button bound to it, for the cases that must
        // fail on an unset reference or an unmatched component.
        world.createObject("Other")->addComponent<Picker>();
        // The binding keeps the operation's name and its argument, and tap-op searches by those.
        // The Play button's plain listener has no such name to search for.
        left->onClick.bindOp(*first, "Pick", engine::OpArg::ofString("left"));
        right->onClick.bindOp(*first, "Pick", engine::OpArg::ofString("right"));
        // Created after Left and Right, unlike the base scene's Blocker, which comes before them
        // among the canvas's children. It stays hidden until a test needs it to cover them.
        world.createObject("Cover", canvas)->addComponent<engine::Blocker>()->object().setActive(false);
    }
};

TEST_F(ComponentPathTest, PathsCanStartAtAComponentsReferenceField) {
    EXPECT_EQ(Script::findPath("@Picker.panel"), engine.world().find("Canvas"));
    EXPECT_EQ(Script::findPath("@Picker[0].buttons[1]"), &right->object());
    // After the field, the path goes on through child names as an ordinary path does.
    EXPECT_EQ(Script::findPath("@Picker.panel/BtnPlay/Label"), engine.world().find("Label"));
    // The same paths must work as arguments of steps, not only in findPath. The tap is the first
    // click in this test, hence the stored 1.
    EXPECT_EQ(run("expect-shown @Picker.buttons[0]\n"
                  "expect-text @Picker.panel/BtnPlay Play\n"
                  "tap @Picker.panel/BtnPlay\n"
                  "expect-pref Clicks 1\n"),
              0)
        << errors.str();
    // Each case fails at a different part of the path: type, field, kind of field, index or child.
    // Both index limits are tried at the first value past the end, with two Pickers and two
    // buttons, so [2] is out of range in either place.
    const std::pair<const char*, const char*> failing[] = {
        {"@Nobody.panel", "there is no component type \"Nobody\""},
        {"@Picker.nothing", "Picker has no field \"nothing\""},
        {"@Picker.count", "Picker.count is not a reference to an object"},
        {"@Picker.buttons", "Picker.buttons is a list: give an index (\"buttons[0]\")"},
        {"@Picker.panel[0]", "Picker.panel is not a list"},
        {"@Picker.buttons[2]", "Picker.buttons[2] is out of range: the list holds 2"},
        {"@Picker[2].panel", "Picker[2] is out of range: there are 2 Picker components"},
        {"@Picker[1].panel", "Picker.panel refers to nothing"},
        {"@Picker[x].panel", "the index after \"Picker\" must be a whole number in brackets"},
        {"@Picker.panel/Nowhere", "\"Canvas\" has no child \"Nowhere\""},
        {"@Button.onClick", "Button.onClick is not a reference to an object"},
    };
    for (const auto& [path, why] : failing) {
        errors.str("");
        EXPECT_EQ(run(std::string("expect-shown ") + path), 1) << path;
        EXPECT_NE(errors.str().find(why), std::string::npos) << path << ": " << errors.str();
    }
}

// tap-op finds a shown button by what it is bound to and then taps the screen there. The step
// passes once such a button is tapped, whether or not the operation runs, so the tests look at the
// Picker's last value.
TEST_F(ComponentPathTest, TapOpTapsTheButtonBoundToAnOperationLikeAFinger) {
    EXPECT_EQ(run("tap-op Picker.Pick right\n"), 0) << errors.str();
    EXPECT_EQ(first->last, "right");
    // Without an argument, bindings with either value match, and Left comes before Right.
    EXPECT_EQ(run("tap-op Picker[0].Pick\n"), 0) << errors.str();  // the first shown button bound so
    EXPECT_EQ(first->last, "left");
    // A blocker over the button swallows the tap, as it would a finger's; the step still passes.
    Script::findPath("Canvas/Cover")->setActive(true);
    // The previous tap left "left" here, the same value this one would store, so without clearing
    // it a swallowed tap would look like a delivered one.
    first->last.clear();
    EXPECT_EQ(run("tap-op Picker.Pick left\n"), 0) << errors.str();
    EXPECT_EQ(first->last, "");
    Script::findPath("Canvas/Cover")->setActive(false);
    // A shown button that cannot be pressed is tapped and does nothing.
    left->interactable = false;
    EXPECT_EQ(run("tap-op Picker.Pick left\n"), 0) << errors.str();
    EXPECT_EQ(first->last, "");
    left->interactable = true;
    // Hidden buttons are not tapped.
    right->object().setActive(false);
    // Left stays shown and is bound to the same operation, so the first case shows that the
    // argument must match too. The second shows that an index limits the search to bindings on
    // that one component.
    const std::pair<const char*, const char*> failing[] = {
        {"tap-op Picker.Pick right", "no shown button is bound to Picker.Pick with \"right\""},
        {"tap-op Picker[1].Pick", "no shown button is bound to Picker[1].Pick"},
        {"tap-op Picker.Drop", "Picker has no operation \"Drop\""},
        {"tap-op Nobody.Pick", "there is no component type \"Nobody\""},
        {"tap-op Picker[5].Pick", "Picker[5] is out of range"},
    };
    for (const auto& [text, why] : failing) {
        errors.str("");
        EXPECT_EQ(run(text), 1) << text;
        EXPECT_NE(errors.str().find(why), std::string::npos) << text << ": " << errors.str();
    }
    std::string error;
    // A target without a dot is already refused when the script is read. Unknown types and
    // operations, as in the cases above, come up only when the step runs.
    EXPECT_FALSE(Script::parse("tap-op Picker", "test.txt", error));
    EXPECT_EQ(error, "test.txt:1: tap-op takes TYPE.OPERATION or TYPE[i].OPERATION");
}

TEST_F(ComponentPathTest, ExpectHiddenWantsAnObjectThatIsNotShown) {
    EXPECT_EQ(run("expect-hidden Canvas/Blocker\n"), 0) << errors.str();
    right->object().setActive(false);
    EXPECT_EQ(run("expect-hidden @Picker.buttons[1]\n"), 0) << errors.str();
    EXPECT_EQ(run("expect-hidden Canvas/BtnPlay\n"), 1);
    EXPECT_NE(errors.str().find("\"Canvas/BtnPlay\" is shown"), std::string::npos) << errors.str();
    // A path that leads nowhere fails instead of counting as hidden, so a mistyped path can't make
    // the step pass.
    EXPECT_EQ(run("expect-hidden Canvas/Nothing\n"), 1);
}

TEST_F(ScriptRunTest, AxisHoldsAndDumpPrefsPrintsSortedValuesWithStringsQuoted) {
    engine.preferences().setString("StoryName", "Cowboy");
    engine.preferences().setFloat("GAMESPEED", 1.5f);
    engine.preferences().setInt("Lifes", 5);
    // The preference is compared as a number, so 1.50 matches the stored 1.5.
    EXPECT_EQ(run("axis Horizontal2 -0.5\nframes 3\nexpect-pref GAMESPEED 1.50\ndump-prefs"), 0)
        << errors.str();
    // The value outlasts both the three frames and the end of the script. -0.5 has an exact float
    // form, so plain equality is enough.
    EXPECT_EQ(engine::Input::getAxis("Horizontal2"), -0.5f);
    // The keys were stored in another order, so this shows the sorting. "Clicks" is absent because
    // nothing was tapped.
    EXPECT_EQ(out.str(), "GAMESPEED=1.5\nLifes=5\nStoryName=\"Cowboy\"\n");
}

TEST_F(ScriptRunTest, WaitRunsRealTimeAndScreenshotsNeedADisplay) {
    double before = engine.time().realTime();
    // The wait must advance the engine's clock by the requested time itself, within a microsecond,
    // and not overshoot to some later frame.
    EXPECT_EQ(run("wait 0.5"), 0);
    EXPECT_NEAR(engine.time().realTime() - before, 0.5, 1e-6);
    EXPECT_EQ(run("screenshot shot.png"), 1);  // this engine has no display module
    EXPECT_NE(errors.str().find("the game has no display"), std::string::npos);
}

TEST_F(ScriptRunTest, RecordingNeedsAnAudioModule) {
    // The failure is reported at the step that asks for the recording, not a second later when the
    // recording would be due.
    EXPECT_EQ(run("record-audio mix.wav 1\nwait 1"), 1);
    EXPECT_NE(errors.str().find("step 1 \"record-audio mix.wav 1\" failed: the game has no audio module"),
              std::string::npos)
        << errors.str();
}

// The whole game, headless, from the command line: a script that taps through the start scene,
// takes a screenshot and fails at its last expectation.
TEST(ScriptAppTest, HeadlessRunTakesAScreenshotAndFailsWithOne) {
    ScratchFolder folder;
    std::string shot = folder.file("start.png");
    std::string file = folder.file("run.txt");
    // The screenshot is step 3 and the failing expectation step 4, so the picture is already taken
    // when the run fails. The temporary stream closes at the end of this statement, before the
    // game opens the script.
    std::ofstream(file) << "frames 2\nexpect-scene Start\nscreenshot " << shot
                        << "\nexpect-scene Elsewhere\n";
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.script = file;
    options.settingsUrl = "http://127.0.0.1:9/settings";  // nothing outside the machine is asked
    options.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    int status = Application(options).run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(":4: step 4 \"expect-scene Elsewhere\" failed: the active scene is \"Start\""),
              std::string::npos)
        << err;
    // file_size throws when the file doesn't exist, so a screenshot that was never written fails
    // the test too.
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    // A script that cannot be used stops the run before it starts.
    std::ofstream(file) << "fly away\n";
    // Status 2 means the run was refused, as opposed to 1 for a step that failed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(options).run(), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown step \"fly\""), std::string::npos);
}

// The mix a player hears, from the command line: recorded while the steps after the step run, and
// written once its time has passed, also when the script ends sooner; one recording at a time.
TEST(ScriptAppTest, RecordAudioWritesTheMixOfTheNextSecondsAsAStereoWav) {
    ScratchFolder folder;
    const std::string wav = folder.file("menu.wav");
    const std::string file = folder.file("run.txt");
    // The steps take one second but the recording 2.5, so the game has to keep running after the
    // last step until the file is complete.
    std::ofstream(file) << "record-audio " << wav << " 2.5\nwait 1\nexpect-scene Start\n";
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.script = file;
    options.settingsUrl = "http://127.0.0.1:9/settings";
    options.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(options).run(), 0);
    testing::internal::GetCapturedStderr();

    std::ifstream in(wav, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields below are read at fixed offsets within the 44 header bytes, so a shorter file
    // must stop the test here.
    ASSERT_GE(bytes.size(), 44u);
    // WAV numbers are little-endian: the bytes 02 00 at offset 22 give 2 | 0 << 8 = 2.
    auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(22), 2);       // stereo
    EXPECT_EQ(u32(24), 44100u);  // frames a second
    EXPECT_EQ(u16(34), 16);      // bits a sample
    // 2.5 s at 44100 frames a second are 110250 frames of 4 bytes each, two channels of 16 bits,
    // which makes 441000 bytes.
    EXPECT_EQ(u32(40), 4u * 110250u) << "2.5 s, though the script's own steps took 1 s";
    // Nothing may follow the samples, so the whole file is 44 + 441000 bytes long.
    ASSERT_EQ(bytes.size(), 44u + u32(40));
    int loudest = 0;
    // Walks the samples of both channels, two bytes at a time. The cast to 16 bits brings back the
    // sign, so FF FF counts as -1 and not as 65535.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(u16(at))));
    EXPECT_GT(loudest, 1000) << "the menu's music is in it";
    EXPECT_FALSE(std::filesystem::exists(wav + ".part"));

    // The second request comes while the first still has its full second to run, so step 2 fails
    // and the status is 1.
    std::ofstream(file) << "record-audio " << wav << " 1\nrecord-audio other.wav 1\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(options).run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a recording is running already"),
              std::string::npos);
}

}  // namespace

namespace {

// Calls the real command line parser with the program's name put in front, as main would receive
// it. An empty result means the game may start, and a number is the status to exit with. Messages
// on standard error are captured and dropped.
std::optional<int> parseArgs(std::vector<std::string> args, AppOptions& options) {
    args.insert(args.begin(), "limbfall");
    // The pointers lead into the strings of args, so args must not change from here until the
    // parser has returned.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStderr();
    auto status = parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    testing::internal::GetCapturedStderr();
    return status;
}

TEST(ScriptCommandLineTest, TheClockStartsAtTheGivenLocalTimeAndRunsOn) {
    AppOptions o;
    EXPECT_EQ(parseArgs({"--clock", "2025-12-31 23:59:30"}, o), std::nullopt);
    EXPECT_EQ(o.clock, "2025-12-31 23:59:30");
    // In order: no such month, no such day, not a date, no time of day, before 1970, and no such
    // hour.
    for (const char* bad : {"2025-13-01 00:00:00", "2025-02-30 10:00:00", "yesterday", "2025-01-01",
                            "1969-12-31 23:59:59", "2025-01-01 24:00:00"}) {
        AppOptions b;
        EXPECT_EQ(parseArgs({"--clock", bad}, b), 2) << bad;
    }
    // The game's clock: the menu's daily reward reads it; 45 s of virtual time later the lives
    // keeper's leaving time has run on across the change of year.
    ScratchFolder folder;
    const std::string file = folder.file("run.txt");
    // 23:59:30 plus 45 s is 00:00:15 on 1 January 2026. The three expected values still carry the
    // last day of 2025, since they were stored when the menu started.
    std::ofstream(file) << "wait 45\nexpect-pref DATELATE 20251231\nexpect-pref DAYLATE 31\n"
                           "expect-pref MONTHLATE 12\n";
    AppOptions run;
    run.headless = true;
    run.dataDir = folder.file("data");
    run.assetDir = LIMBFALL_TEST_ASSET_DIR;
    run.script = file;
    run.clock = "2025-12-31 23:59:30";
    run.settingsUrl = "http://127.0.0.1:9/settings";  // nothing outside the machine is asked
    run.lookupUrl = "http://127.0.0.1:9/lookup";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application(run).run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string exitText;
    {
        // Opened only after the run has ended. The block closes the store again once the one value
        // is read.
        engine::SqlitePreferenceStore store(run.dataDir.value() + "/prefs.db");
        exitText = store.getString("DateOfExit", "");
    }
    auto exitTime = engine::Device::parseDateTime(exitText);
    ASSERT_TRUE(exitTime) << exitText;
    EXPECT_EQ(exitTime->unixSeconds(), *engine::Device::parseLocalDateTime("2026-01-01 00:00:15"));
    EXPECT_NE(engine::Device::unixNow(), exitTime->unixSeconds());  // the system clock after the run
}

TEST(ScriptCommandLineTest, ScriptAndWindowOptions) {
    ScratchFolder folder;
    std::string file = folder.file("s.txt");
    std::ofstream(file) << "frames 1\n";
    AppOptions o;
    EXPECT_EQ(parseArgs({"--headless", "--script", file, "--fullscreen"}, o), std::nullopt);
    EXPECT_EQ(o.script, file);
    EXPECT_TRUE(o.fullscreen);
    AppOptions w;
    EXPECT_EQ(parseArgs({"--windowed"}, w), std::nullopt);
    EXPECT_FALSE(w.fullscreen);
    // Refused are a missing file, a folder in place of a file, an option without its value, and
    // two options that contradict each other. The first element spells out its type because the
    // bare braces after it give the compiler nothing to deduce one from.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--script", folder.file("missing.txt")},
                                         {"--script", folder.path()},
                                         {"--script"},
                                         {"--fullscreen", "--windowed"}}) {
        AppOptions b;
        EXPECT_EQ(parseArgs(bad, b), 2) << bad[0];
    }
}

}  // namespace
