#pragma once
// Tweens: a value of a scene object moved smoothly over time: its alpha (every widget's and sprite's
// colour alpha on the object), its scale, or a punch of its scale (it swells by `punch` and springs
// back to where it was, ending exactly there).
//
//   engine::Tween::on(*coinText).punchScale({0.3f, 0.3f, 0}, 0.4f);
//   engine::Tween::on(*panel).alpha(0.0f, 0.5f).then([this] { panel->setActive(false); });
//
// A Tween component holds one running tween per kind: a new alpha tween replaces the running one,
// a scale or punch replaces the running scale or punch (a punch started during a punch springs
// around the first one's resting scale, so repeated punches never drift). Tweens run in real time
// by default (menus stand at time scale 0); `useGameTime` makes them follow the time scale. Hidden
// objects' tweens stand still.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>

namespace engine {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// The eased fraction for a linear fraction t in [0, 1].
float applyEase(Ease ease, float t);

/// The alpha of an object's first widget or sprite (1 when it has neither), and setting every one.
float objectAlpha(const SceneObject& object);
void setObjectAlpha(SceneObject& object, float alpha);

class Tween : public Component {
public:
    bool useGameTime = false;  // follow the time scale instead of real time

    /// The Tween component of an object, added when missing (add it in the scene to avoid adding
    /// components in play).
    static Tween& on(SceneObject& object);

    /// Fades the object's alpha to `to` over `seconds` (0: at once).
    Tween& alpha(float to, float seconds, Ease ease = Ease::Linear);
    /// Scales the object's local scale to `to` over `seconds`.
    Tween& scale(Vec3 to, float seconds, Ease ease = Ease::OutQuad);
    /// Swells the scale by `punch` and springs back over `seconds` in `vibrato` half-swings (at least
    /// 1), fading out linearly, each swing `elasticity` (0..1) times as strong as the one before.
    Tween& punchScale(Vec3 punch, float seconds, int vibrato = 6, float elasticity = 1.0f);
    /// Calls `done` when the tween started last ends (not when it is replaced or killed).
    Tween& then(std::function<void()> done);

    /// Ends every tween; `complete` puts each at its end value first.
    void kill(bool complete = false);
    bool isTweening() const;
    bool isFading() const { return tracks_[kAlpha].running; }
    bool isScaling() const { return tracks_[kScale].running; }

    void onUpdate() override;

private:
    enum Kind { kAlpha, kScale, kCount };
    enum class Shape { To, Punch };
    struct Track {
        bool running = false;
        Shape shape = Shape::To;
        Ease ease = Ease::Linear;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Vec3 from{};  // alpha in x
        Vec3 to{};    // the end value, or the punch
        int vibrato = 6;
        float elasticity = 1.0f;
        std::function<void()> done;
    };

    void apply(Kind kind, float fraction);
    void finish(Kind kind);

    std::array<Track, kCount> tracks_;
    Kind last_ = kAlpha;
};

}  // namespace engine
