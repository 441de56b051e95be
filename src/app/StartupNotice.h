#pragma once
// A notice across the top of the screen for a problem the player must know about from the start
// (progress that will not be saved, and why). It stays over every scene for a while, then goes.
//
//   StartupNotice::show(world, "Progress will not be saved in this run", "/home/ana/.../prefs.db: ...");

#include "engine/core/Component.h"

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class StartupNotice : public engine::Behaviour {
public:
    static constexpr double kShownSeconds = 12.0;  // real time, so it also counts on frozen menus

    /// Creates the notice (kept across scene loads) and returns its object.
    static engine::SceneObject* show(engine::World& world, const std::string& title,
                                     const std::string& detail);

    void onStart() override;

private:
    engine::Task hideLater();
};
