#pragma once
// The start screen at build index 0 until the main menu exists: buttons that open the sample story
// levels, the endless mode and the two two-player modes. It does what the main menu does before a
// level: the first-run values on a new installation, the lives check, the story position in
// RAMMode, the stored game speed, a fade-out and the load after 0.5 s of real time.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>

class FadeScript;

class StartScreenMenu : public engine::Behaviour {
public:
    engine::Handle<FadeScript> fade;                // the screen fade (optional)
    engine::Handle<engine::SceneObject> NoLifeMsg;  // shown instead of starting without lives
    engine::Handle<engine::SceneObject> Options;    // the options panel
    int levelsPerStory = 15;                        // level count of every story here

    void onStart() override;

    /// Opens a story level scene named story key + "_" + level number ("PathOfNinja_1").
    void openLevel(const std::string& scene);
    void openEndless();
    void openTwoPlayer();
    void openTwoPlayerBoxer();
    void hideNoLifeMsg();
    void openOptions();

    /// The first-run values of a new installation (once: "FirstTimePlayGame" is then 1).
    static void firstRunSetUp();
    /// Fills RAMMode for a story level; false when the name is not story key + "_" + number.
    bool setStoryPosition(const std::string& scene);

    engine::Task delayLoad(std::string scene);

private:
    bool canStart();
    void start(const std::string& scene);
};
