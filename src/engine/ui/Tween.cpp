/*
 * Runs at most one alpha track and one scale track per component and writes their values to the
 * object. alpha, scale and punchScale fill a track and return the component, so then can attach a
 * callback to the track started last. onUpdate adds the frame's time to each running track, and
 * either applies the eased value or calls finish, which sets the end value, stops the track and
 * calls the callback. Zero-length tweens finish inside the call that starts them.
 */
#include "engine/ui/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"

#include <cmath>

namespace engine {

namespace {
const ComponentType<Tween> registration("Tween",
                                        [](auto& t) { t.field("useGameTime", &Tween::useGameTime); });
}  // namespace

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Goes past the end and returns: t 0.5 gives about 1.09, and t 1 gives 1. A scale
            // overshoots with it, while an alpha is clamped in setObjectAlpha.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

float objectAlpha(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* w = dynamic_cast<const Widget*>(c.get())) return w->color.a;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) return s->color.a;
    }
    return 1.0f;
}

void setObjectAlpha(SceneObject& object, float alpha) {
    alpha = clamp01(alpha);
    for (const auto& c : object.components()) {
        if (auto* w = dynamic_cast<Widget*>(c.get()))
            w->color.a = alpha;
        else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
            s->color.a = alpha;
    }
}

Tween& Tween::on(SceneObject& object) {
    if (Tween* t = object.getComponent<Tween>()) return *t;
    return *object.addComponent<Tween>();
}

Tween& Tween::alpha(float to, float seconds, Ease ease) {
    Track& t = tracks_[kAlpha];
    t = Track{};
    t.running = true;
    t.ease = ease;
    t.duration = seconds > 0.0f ? seconds : 0.0f;
    // Starts from the alpha shown now, so a fade that replaces a running one goes on from where
    // that one stood; the old callback went with the reset above.
    t.from = {objectAlpha(object()), 0, 0};
    t.to = {clamp01(to), 0, 0};
    last_ = kAlpha;
    if (t.duration <= 0.0f) finish(kAlpha);
    return *this;
}

Tween& Tween::scale(Vec3 to, float seconds, Ease ease) {
    Track& t = tracks_[kScale];
    // A scale tween started during a punch starts from the punch's resting scale.
    Vec3 from = t.running && t.shape == Shape::Punch ? t.from : transform().localScale();
    t = Track{};
    t.running = true;
    t.ease = ease;
    t.duration = seconds > 0.0f ? seconds : 0.0f;
    t.from = from;
    t.to = to;
    last_ = kScale;
    if (t.duration <= 0.0f) finish(kScale);
    return *this;
}

Tween& Tween::punchScale(Vec3 punch, float seconds, int vibrato, float elasticity) {
    Track& t = tracks_[kScale];
    // Read before the reset wipes the track. The resting scale is the current scale if nothing
    // runs, an earlier punch's base, or the target of a replaced scale tween, since a half-way
    // scale would otherwise become permanent.
    Vec3 base = !t.running ? transform().localScale() : (t.shape == Shape::Punch ? t.from : t.to);
    t = Track{};
    t.running = true;
    t.shape = Shape::Punch;
    t.duration = seconds > 0.0f ? seconds : 0.0f;
    t.from = base;
    t.to = punch;
    t.vibrato = vibrato < 1 ? 1 : vibrato;
    t.elasticity = clamp01(elasticity);
    last_ = kScale;
    if (t.duration <= 0.0f) finish(kScale);
    return *this;
}

Tween& Tween::then(std::function<void()> done) {
    Track& t = tracks_[last_];
    if (t.running)
        t.done = std::move(done);
    else if (done)
        done();  // it has ended already (a zero-length tween)
    return *this;
}

void Tween::kill(bool complete) {
    for (int k = 0; k < kCount; ++k) {
        if (!tracks_[k].running) continue;
        // A punch ends at its resting scale; without complete the object keeps the scale or alpha
        // of its last step. Callbacks are dropped either way.
        if (complete) apply(static_cast<Kind>(k), 1.0f);
        tracks_[k].running = false;
        tracks_[k].done = nullptr;
    }
}

bool Tween::isTweening() const { return tracks_[kAlpha].running || tracks_[kScale].running; }

void Tween::apply(Kind kind, float fraction) {
    const Track& t = tracks_[kind];
    if (kind == kAlpha) {
        setObjectAlpha(object(), lerp(t.from.x, t.to.x, applyEase(t.ease, fraction)));
        return;
    }
    if (t.shape == Shape::To) {
        float e = applyEase(t.ease, fraction);
        transform().setLocalScale(t.from + (t.to - t.from) * e);
        return;
    }
    // The punch: a swing that fades out linearly and ends exactly at the resting scale.
    float f = clamp01(fraction);
    float swing = std::sin(kPi * static_cast<float>(t.vibrato) * f) * (1.0f - f);
    // With vibrato 6 and punch 0.3, a quarter of the way through the sine is -1 and the fade 0.75,
    // so the scale is 0.225 under rest; elasticity 0.5 halves that in this second half-swing.
    swing *= std::pow(t.elasticity, std::floor(static_cast<float>(t.vibrato) * f));
    transform().setLocalScale(f >= 1.0f ? t.from : t.from + t.to * swing);
}

void Tween::finish(Kind kind) {
    apply(kind, 1.0f);
    Track& t = tracks_[kind];
    // The track is stopped and its callback moved out before the call, so a callback can start a
    // new tween on the same track without its being cleared here.
    t.running = false;
    auto done = std::move(t.done);
    t.done = nullptr;
    if (done) done();
}

void Tween::onUpdate() {
    const Time& time = Engine::current().time();
    float dt = useGameTime ? time.deltaTime() : time.unscaledDeltaTime();
    for (int k = 0; k < kCount; ++k) {
        Track& t = tracks_[k];
        if (!t.running) continue;
        t.elapsed += dt;
        // The small allowance keeps rounding in the summed times from costing one more frame.
        if (t.elapsed + 1e-6f >= t.duration)
            finish(static_cast<Kind>(k));
        else
            apply(static_cast<Kind>(k), t.elapsed / t.duration);
    }
}

}  // namespace engine
