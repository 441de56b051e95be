#pragma once
// One level button of the level list: its number, its stars and, for a locked level, the blocker
// that keeps it from being pressed. A level whose scene is not in the build is shown locked with a
// "coming soon" mark. Pressing an open level starts it: the menu fades out, the story context is
// filled in, and the level's scene loads after 0.5 s of real time.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class ButtonLevel : public engine::Behaviour {
public:
    int currentLevel = 0;
    std::string key;                                           // story key
    std::vector<engine::Handle<engine::SceneObject>> sprStar;  // star images 1 to 3
    engine::Handle<engine::SceneObject> panelBlock;            // blocker over a locked level
    engine::Handle<engine::Text> txtInfo;                      // level number
    engine::Handle<engine::Button> btnLevel;                   // its own button (taken when created)
    engine::Handle<engine::SceneObject> NoLifeMsg;             // the no-lives message
    engine::Handle<engine::SceneObject> comingSoon;            // shown when the level's scene is missing
    engine::Color colorStarNormal{1, 1, 1, 1};                 // scene colours, no behaviour here
    engine::Color colorStarActive{1, 1, 1, 1};

    void onCreate() override;

    /// Shows level `level` of story `storyKey` as the store and the build have it.
    void _LoadInfo(int level, const std::string& storyKey);
    void OnClickButton();
    /// All three star images shown, blocker hidden and the button usable when `state`; else the
    /// blocker shown and the button not usable.
    void State_Stars(bool state);
    /// Star k (1 to 3) shown exactly when `count` >= k.
    void setColorStars(int count);

    bool completed() const { return levelCompleted; }
    /// The scene of this level: story key + "_" + level number.
    std::string sceneName() const;

    engine::Task delayLoad();

private:
    bool levelCompleted = false;
};
