/*
 * Animates the alpha of a full-screen image over timeMax seconds, in one direction at a time.
 * loadIn and loadOut only set the starting state, and onUpdate then advances the fade frame by
 * frame. Each of them clears the other's flag, so a new call replaces a fade that is still
 * running.
 */
#include "core/FadeScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<FadeScript> registration("FadeScript", [](auto& t) {
    t.field("blockClick", &FadeScript::blockClick)
        .field("img", &FadeScript::img)
        .field("timer", &FadeScript::timer)
        .field("timerII", &FadeScript::timerII)
        .field("timeMax", &FadeScript::timeMax)
        .field("isLoadIn", &FadeScript::isLoadIn)
        .field("isLoadOut", &FadeScript::isLoadOut)
        .field("isPlay", &FadeScript::isPlay)
        .field("colorNormal", &FadeScript::colorNormal)
        .field("colorTemp", &FadeScript::colorTemp)
        .op("loadIn", &FadeScript::loadIn)
        .op("loadOut", &FadeScript::loadOut)
        .op("offblock", &FadeScript::offblock);
});

std::uint8_t alphaByte(float fraction) {
    // Clamped before the cast, because converting a float outside the byte's range is undefined.
    // The fraction is cut off: 0.5 gives 127.5 and so 127.
    return static_cast<std::uint8_t>(engine::clamp(fraction * 255.0f, 0.0f, 255.0f));
}
}  // namespace

void FadeScript::onCreate() {
    colorTemp = colorNormal;
    if (blockClick) blockClick->setActive(true);
}

void FadeScript::onUpdate() {
    const float dt = engine::timing().unscaledDeltaTime();
    if (isLoadIn) {
        timer += dt;
        // With timeMax 0 this test fails at once, so the division below never sees a zero and the
        // fade ends on its first update. At timer 0.125 of 0.5 the alpha is 0.75 * 255, stored as
        // 191.
        if (timer < timeMax) {
            setAlpha(alphaByte((timeMax - timer) / timeMax));
        } else {
            // The last frame usually oversteps timeMax, so the end value is set outright instead
            // of computed.
            setAlpha(0);
            timer = 0.0f;
            isLoadIn = false;
            offblock();
        }
    } else if (isLoadOut) {
        timerII += dt;
        if (timerII < timeMax) {
            setAlpha(alphaByte(timerII / timeMax));
        } else {
            setAlpha(255);
            timerII = 0.0f;
            isLoadOut = false;
        }
    }
}

void FadeScript::loadIn(float d) {
    isPlay = true;
    isLoadIn = true;
    isLoadOut = false;
    timer = 0.0f;
    timeMax = d;
    // A finished fade-in has switched the blocker off, so each new fade must switch it on again.
    if (blockClick) blockClick->setActive(true);
    setAlpha(255);
}

void FadeScript::loadOut(float d) {
    isPlay = false;
    isLoadOut = true;
    isLoadIn = false;
    timerII = 0.0f;
    timeMax = d;
    if (blockClick) blockClick->setActive(true);
    setAlpha(0);
}

void FadeScript::setAlpha(std::uint8_t a) {
    // The alpha is kept in colorTemp even when there is no image to show it.
    colorTemp.a = a;
    if (img) img->color = colorTemp.toColor();
}

void FadeScript::offblock() {
    if (blockClick) blockClick->setActive(false);
}
