#pragma once
// The display module: the window and its renderer (SDL2), or no window at all in headless runs.
//
// Each frame it polls the platform events (PlatformEvents.h) at the start, and draws at the render
// moment: the main camera's background, the world sprites and particles in sorting order, then the
// canvases. A headless display draws nothing, except when a screenshot is asked for: it then draws
// the frame into an off-screen software surface of Screen's size, so no display is needed.
//
//   auto* display = engine.findModule<engine::Display>();
//   display->takeScreenshot("/tmp/shot.png");   // false (and a log line) when it cannot
//
// Window: 1280 x 720 at first, resizable, high-DPI aware (Screen gets the drawable size in pixels),
// F11 toggles desktop fullscreen, F12 saves a screenshot into "screenshots/" of the data folder and
// shows a short notice. With `rememberPlacement` the window opens where the last run closed (size,
// position and fullscreen, WindowPlacement.h) and saves its place when it closes. When no window can
// be made the display logs why and goes on as a headless one.

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Display : public EngineModule {
public:
    struct Options {
        bool headless = true;            // no window
        bool fullscreen = false;         // start in desktop fullscreen
        bool fullscreenChosen = false;   // `fullscreen` was asked for, the saved choice is not used
        bool rememberPlacement = false;  // open as the last run closed; save the place on closing
        int width = 1280;         // window size in points at start
        int height = 720;
        std::string title = "Limbfall";
    };

    explicit Display(Options options);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The display module of the running engine, or nullptr.
    static Display* current();

    bool hasWindow() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen();

    /// Draws the current state now into an off-screen surface of the screen's size and writes it as
    /// a PNG file. False, with the reason in the log, for an unusable path or a failed write.
    bool takeScreenshot(const std::string& pngPath);
    /// What F12 does: writes the screen as "screenshots/limbfall-YYYYMMDD-HHMMSS.png" (a number is
    /// added when that name is taken) in the data folder and shows a notice for a few seconds.
    /// Returns the file's path, or "" when it failed (logged; the notice says so).
    std::string saveScreenshot();
    /// The notice shown now ("" when none), and how many more seconds of real time it shows.
    const std::string& notice() const;
    double noticeSecondsLeft() const;

    /// Draws the current state now off-screen and returns its pixels (rows from the top).
    bool renderOffscreen(int& width, int& height, std::vector<Color32>& pixels);

    /// Counts of the last drawn frame (window frames and off-screen frames).
    const RenderStats& lastFrameStats() const;

    /// Window points (mouse positions) to drawable pixels (high-DPI screens have more pixels).
    Vec2 windowPointsToPixels(Vec2 points) const;
    /// Reads the drawable size again into Screen (after the window changed).
    void refreshScreenSize();
    /// Notes the window's windowed size and position after it moved or was resized.
    void noteWindowPlace();
    /// Drops every texture (the graphics device lost them); they are made again when next drawn.
    void forgetTextures();

    void onFrameBegin() override;
    void onRender() override;
    void onSceneUnloading() override;
    void onSceneLoaded() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
