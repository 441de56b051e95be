// The window's place between runs: the file round-trips, damaged files are refused with a reason, a
// place off every display is not used, and a window run (SDL's dummy video driver, no display
// needed) opens where the last one closed and saves its place when it closes. F12's screenshot goes
// into the data folder with a notice that the picture itself does not show.
#include "engine/platform/WindowPlacement.h"

#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFolder.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The negative x is deliberate: a display to the left of the main one has negative coordinates, so
// the sign must survive toText and fromText.
TEST(WindowPlacementTest, TheFileRoundTrips) {
    WindowPlacement p;
    p.x = -1500;
    p.y = 40;
    p.width = 1600;
    p.height = 900;
    p.fullscreen = true;
    std::string why;
    auto back = WindowPlacement::fromText(p.toText(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, p);
}

TEST(WindowPlacementTest, DamagedFilesAreRefusedWithTheirReason) {
    // This text is accepted as it stands, so a refusal below comes from the damage in that case
    // and not from something the cases share.
    const std::string good =
        R"({"version": 1, "x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": false})";
    std::string why;
    ASSERT_TRUE(WindowPlacement::fromText(good, why)) << why;
    struct Case {
        std::string text;
        std::string reason;  // a part of the reason
    };
    // The "10" in quotes, the 10.5 and the 1 for fullscreen show that values of the wrong kind are
    // refused, not converted. The last case is only spaces, which is not JSON either; expecting
    // "larger than" fixes that the size limit is reported ahead of any parse error.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"version\": 1, \"x\": 10", "not JSON"},
        {"[1, 2, 3]", "not a JSON object"},
        {R"({"version": 2, "x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": false})", "version"},
        {R"({"x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": false})", "version"},
        {R"({"version": 1, "y": 20, "width": 800, "height": 600, "fullscreen": false})", "\"x\" is missing"},
        {R"({"version": 1, "x": "10", "y": 20, "width": 800, "height": 600, "fullscreen": false})",
         "\"x\" is not a whole number"},
        {R"({"version": 1, "x": 10.5, "y": 20, "width": 800, "height": 600, "fullscreen": false})",
         "\"x\" is not a whole number"},
        {R"({"version": 1, "x": 10, "y": 20, "width": 0, "height": 600, "fullscreen": false})",
         "\"width\" is out of range"},
        {R"({"version": 1, "x": 10, "y": 20, "width": 800, "height": 99999, "fullscreen": false})",
         "\"height\" is out of range"},
        {R"({"version": 1, "x": 99999999, "y": 20, "width": 800, "height": 600, "fullscreen": false})",
         "\"x\" is out of range"},
        {R"({"version": 1, "x": 10, "y": 20, "width": 800, "height": 600, "fullscreen": 1})",
         "\"fullscreen\" is not true or false"},
        {std::string(WindowPlacement::kMaxFileBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the case before cannot match by
        // accident.
        std::string reason;
        // Cutting the text to 80 characters keeps the message readable when the case of more than
        // kMaxFileBytes spaces fails.
        EXPECT_FALSE(WindowPlacement::fromText(c.text, reason)) << c.text.substr(0, 80);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text.substr(0, 80) << " -> " << reason;
    }
}

// A place counts as usable by how much of the window's top strip lies on a display, not by whether
// the window overlaps one. At x = -1216 a 1280-wide window shows -1216 + 1280 = 64 points, which
// is enough; at -1217 it shows 63, which is not.
TEST(WindowPlacementTest, APlaceOffEveryDisplayIsNotUsed) {
    // Two displays side by side: 1920 x 1080 at the origin and 1280 x 1024 to its right.
    const std::vector<ScreenRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        int x, y, w, h;
        bool used;
        int fittedW, fittedH;
    };
    // With y = -500 and a height of 600 the window's lower 100 points are on the display, yet it
    // is refused because its top is out of reach. At y = 1016 the first display still has 1080 -
    // 1016 = 64 points left, so that place is used. At (2000, 1000) only the second display is in
    // reach and it ends at 1024, leaving 24 points.
    const Case cases[] = {
        {"inside the first display", 100, 100, 1280, 720, true, 1280, 720},
        {"on the second display", 2000, 100, 800, 600, true, 800, 600},
        {"across both", 1500, 100, 1280, 720, true, 1280, 720},
        {"its title strip just on the left display", -1216, 0, 1280, 720, true, 1280, 720},
        {"only 63 points on the display", -1217, 0, 1280, 720, false, 0, 0},
        {"beyond the right edge of the second display", 3200, 100, 800, 600, false, 0, 0},
        {"below the second display, the first display ending higher", 2000, 1000, 800, 600, false, 0, 0},
        {"title strip above every display", 100, -500, 800, 600, false, 0, 0},
        {"title strip at the bottom edge", 100, 1016, 800, 600, true, 800, 600},
        {"a monitor that was unplugged, far left", -3000, 200, 1280, 720, false, 0, 0},
        {"larger than its display: trimmed", 0, 0, 2560, 1440, true, 1920, 1080},
    };
    for (const Case& c : cases) {
        WindowPlacement p;
        p.x = c.x;
        p.y = c.y;
        p.width = c.w;
        p.height = c.h;
        auto placed = p.placedOn(displays);
        EXPECT_EQ(placed.has_value(), c.used) << c.what;
        // Both conditions are needed: a refused place has nothing to read, and the 0 x 0 sizes of
        // the unused cases are fillers that must not be compared.
        if (placed && c.used) {
            // The position comes back as saved even when the size is trimmed: the 2560 x 1440
            // window stays at (0, 0) and only shrinks to 1920 x 1080.
            EXPECT_EQ(placed->x, c.x) << c.what;
            EXPECT_EQ(placed->y, c.y) << c.what;
            EXPECT_EQ(placed->width, c.fittedW) << c.what;
            EXPECT_EQ(placed->height, c.fittedH) << c.what;
        }
    }
    WindowPlacement anywhere;
    EXPECT_FALSE(anywhere.placedOn({}));              // no display known
    EXPECT_FALSE(anywhere.placedOn({{0, 0, 0, 0}}));  // an empty one
}

// Each test gets a new fixture and so its own data folder. Tests write a placement file with
// save(), run a window with openAndClose() and read back with saved() what the closing window
// wrote.
class WindowRunTest : public testing::Test {
protected:
    void SetUp() override {
        // This must come before a Display is made, because SDL reads the variable when its video
        // part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The override sends the placement file and the screenshots into the scratch folder, away
        // from the player's real data folder.
        DataFolder::setOverride(folder_.path());
        Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
    }
    void TearDown() override {
        DataFolder::setOverride("");
        // The screen size is shared by the whole process and a window run changes it, so it is put
        // back for the tests that follow.
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    // Opens a window as a window run does, runs a frame, and closes it (saving its place).
    struct Opened {
        // The values are read while the window is open; the zeros stay if no window was found, and
        // the size checks in the tests then fail.
        bool fullscreen = false;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The engine is a local that owns the Display, so the window closes and its place is saved
    // when this method returns. A caller may therefore read saved() straight afterwards, and a
    // second call acts as the next run.
    Opened openAndClose(bool fullscreenChosen = false, bool fullscreen = false) {
        Opened seen;
        Engine engine;
        Display::Options options;
        options.headless = false;
        options.rememberPlacement = true;
        // fullscreenChosen stands for a choice on the command line. When it is true,
        // options.fullscreen wins over the saved mode; when it is false, the file decides.
        options.fullscreenChosen = fullscreenChosen;
        options.fullscreen = fullscreen;
        // The engine takes ownership and hands back a reference to the module, so this pointer is
        // good only as long as the engine lives.
        auto* display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(options)));
        EXPECT_TRUE(display->hasWindow());
        engine.runFrame();
        seen.fullscreen = display->fullscreen();
        SDL_Window* window = SDL_GetWindowFromID(1);
        // SDL numbers its windows, and the number need not be 1 if others were made before, so ids
        // up to 63 are tried until one answers.
        for (Uint32 id = 1; !window && id < 64; ++id)
            window = SDL_GetWindowFromID(id);
        if (window) {
            SDL_GetWindowPosition(window, &seen.x, &seen.y);
            SDL_GetWindowSize(window, &seen.width, &seen.height);
        }
        return seen;
    }
    void save(const std::string& text) {
        // ASSERT_TRUE here leaves only save(), not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(DataFolder::writeFile(WindowPlacement::kFileName, text));
    }
    // No value means either that there is no file or that its text was refused; the reason is
    // dropped, so a test that needs it has to look at the log.
    std::optional<WindowPlacement> saved() {
        std::string text, why;
        if (!DataFolder::readFile(WindowPlacement::kFileName, text)) return std::nullopt;
        return WindowPlacement::fromText(text, why);
    }
    ScratchFolder folder_;
};

TEST_F(WindowRunTest, TheWindowOpensWhereTheLastRunClosed) {
    // No file yet: the default window, and its place is saved when it closes.
    Opened first = openAndClose();
    EXPECT_FALSE(first.fullscreen);
    // The default width stays 1280 even though the dummy display is only 1024 wide.
    EXPECT_EQ(first.width, 1280);
    auto afterFirst = saved();
    ASSERT_TRUE(afterFirst);
    EXPECT_EQ(afterFirst->width, 1280);
    EXPECT_EQ(afterFirst->height, 720);
    EXPECT_FALSE(afterFirst->fullscreen);

    // The dummy driver's display is 1024 x 768: a saved place on it is used as it was.
    save(R"({"version": 1, "x": 40, "y": 30, "width": 800, "height": 500, "fullscreen": false})");
    Opened second = openAndClose();
    EXPECT_EQ(second.x, 40);
    EXPECT_EQ(second.y, 30);
    EXPECT_EQ(second.width, 800);
    EXPECT_EQ(second.height, 500);
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->width, 800);

    // The fullscreen choice is kept, unless the command line chose.
    save(R"({"version": 1, "x": 40, "y": 30, "width": 800, "height": 500, "fullscreen": true})");
    EXPECT_TRUE(openAndClose().fullscreen);
    ASSERT_TRUE(saved());
    EXPECT_TRUE(saved()->fullscreen);
    EXPECT_EQ(saved()->width, 800) << "the windowed size is kept while fullscreen";
    // The file says fullscreen at this point, so a windowed result can only come from the command
    // line's choice. That choice is then saved in turn, as the next check shows.
    EXPECT_FALSE(openAndClose(true, false).fullscreen);
    EXPECT_FALSE(saved()->fullscreen);
}

TEST_F(WindowRunTest, APlaceOffEveryDisplayOrADamagedFileOpensTheDefaultWindow) {
    // These numbers are in the range fromText accepts, so the file itself is good and it is the
    // check against the displays that turns the place down.
    save(R"({"version": 1, "x": 5000, "y": 3000, "width": 900, "height": 600, "fullscreen": false})");
    {
        // The inner block ends this capture before the second half starts its own, so the two runs
        // do not mix their lines.
        LogCapture log;
        Opened off = openAndClose();
        EXPECT_EQ(off.width, 1280);
        EXPECT_EQ(off.height, 720);
        EXPECT_TRUE(log.contains(LogLevel::Info,
                                 "The saved window place (5000, 3000, 900 x 600) is off every display; the "
                                 "window opens centred"));
    }
    save("{\"version\": 1, \"x\": 4");
    LogCapture log;
    Opened damaged = openAndClose();
    EXPECT_EQ(damaged.width, 1280);
    bool logged = false;
    // Searching with rfind from position 0 tests for a beginning only, because the reason that
    // follows the colon is not fixed here.
    for (const LogLine& line : log.lines())
        logged |=
            line.level == LogLevel::Warning && line.text.rfind("The saved window place is not used:", 0) == 0;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(saved()) << "the next close replaces the damaged file";
}

TEST_F(WindowRunTest, F12SavesAScreenshotIntoTheDataFolderAndShowsANotice) {
    Engine engine;
    Display::Options options;
    options.headless = false;
    auto* display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(options)));
    engine.runFrame();
    int w = 0, h = 0;
    std::vector<Color32> before, after;
    // This picture is taken before any notice exists, to be compared with one taken while the
    // notice is showing.
    ASSERT_TRUE(display->renderOffscreen(w, h, before));

    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.scancode = SDL_SCANCODE_F12;
    // Opening the window may have queued events of its own; they are cleared so that the frame
    // below handles just the two key presses.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_PushEvent(&f12), 1);
    SDL_Event again = f12;
    ASSERT_EQ(SDL_PushEvent(&again), 1);  // a second shot in the same second gets its own name
    // Both presses are handled in this one frame, which is what forces two shots to find different
    // names.
    engine.runFrame();

    std::vector<std::string> shots;
    for (const auto& entry : fs::directory_iterator(folder_.file("screenshots")))
        shots.push_back(entry.path().filename().string());
    ASSERT_EQ(shots.size(), 2u);
    for (const std::string& name : shots) {
        EXPECT_EQ(name.rfind("limbfall-", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
        // A size above 100 bytes rules out an empty file or one broken off at the start; the
        // picture's content is not checked here.
        EXPECT_GT(fs::file_size(folder_.file("screenshots/" + name)), 100u) << name;
    }
    EXPECT_EQ(display->notice().rfind("Screenshot saved: " + folder_.file("screenshots/limbfall-"), 0), 0u)
        << display->notice();
    // More than two seconds must remain, so the notice is certainly still up when the second
    // picture is taken below.
    EXPECT_GT(display->noticeSecondsLeft(), 2.0);

    // The notice is drawn on the window only: pictures of the screen do not show it.
    ASSERT_TRUE(display->renderOffscreen(w, h, after));
    EXPECT_EQ(before, after);

    // 3.1 seconds is past the notice's whole time. The time left must then be exactly 0, not
    // negative, and the text must be gone too.
    engine.runFor(3.1);
    EXPECT_EQ(display->noticeSecondsLeft(), 0.0);
    EXPECT_EQ(display->notice(), "");
}

TEST_F(WindowRunTest, AScreenshotThatCannotBeSavedSaysSo) {
    // A plain file holding the name "screenshots" makes it impossible to create the folder. The
    // temporary stream closes at the end of the statement, so the file is on disk before the
    // screenshot is tried.
    std::ofstream(folder_.file("screenshots")) << "a file where the folder should be";
    Engine engine;
    // The default options give a Display without a window, which is enough here because the
    // failure and its notice do not depend on one.
    auto* display = static_cast<Display*>(&engine.addModule(std::make_unique<Display>(Display::Options{})));
    LogCapture log;
    EXPECT_EQ(display->saveScreenshot(), "");
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(display->notice(), "The screenshot could not be saved (the log says why)");
}

}  // namespace
}  // namespace engine
