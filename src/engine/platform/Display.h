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
// F11 toggles desktop fullscreen. When no window can be made the display logs why and goes on as a
// headless one.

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
        bool headless = true;     // no window
        bool fullscreen = false;  // start in desktop fullscreen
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
    /// Draws the current state now off-screen and returns its pixels (rows from the top).
    bool renderOffscreen(int& width, int& height, std::vector<Color32>& pixels);

    /// Counts of the last drawn frame (window frames and off-screen frames).
    const RenderStats& lastFrameStats() const;

    /// Window points (mouse positions) to drawable pixels (high-DPI screens have more pixels).
    Vec2 windowPointsToPixels(Vec2 points) const;
    /// Reads the drawable size again into Screen (after the window changed).
    void refreshScreenSize();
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
