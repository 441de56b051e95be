/*
 * Connects a slider and its label to the stored game speed. At start the saved value is shown in
 * both; after that, a change of the slider is rounded, displayed and written to the preferences at
 * once.
 */
#include "match/SpeedgameScript.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <cstdio>

namespace {
const engine::ComponentType<SpeedgameScript> registration("SpeedgameScript", [](auto& t) {
    t.field("slider", &SpeedgameScript::slider)
        .field("txtInfo", &SpeedgameScript::txtInfo)
        .op("onChangeValue", &SpeedgameScript::onChangeValue);
});
}  // namespace

float SpeedgameScript::roundToTenth(float value) {
    // Decided on the value as written in decimal (0.25 is a half even though its float is not).
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    const double scaled = std::strtod(text, nullptr) * 10.0;
    const double lower = std::floor(scaled);
    const double fraction = scaled - lower;
    double tenths = lower;
    // The tolerance absorbs error left by the multiplication. 0.25 gives 2.5, and the even 2 below
    // it stays, so the result is 0.2; 0.35 gives 3.5, and the odd 3 moves up to 4, so the result
    // is 0.4.
    if (fraction > 0.5 + 1e-6)
        tenths = lower + 1.0;
    else if (std::fabs(fraction - 0.5) <= 1e-6)
        tenths = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return static_cast<float>(tenths / 10.0);
}

std::string SpeedgameScript::speedText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void SpeedgameScript::onStart() {
    const float stored = engine::prefs().getFloat("GAMESPEED", 0.0f);
    // Set without notifying, so that showing the stored speed is not taken for a change by the
    // player.
    if (slider) slider->setValueWithoutNotify(stored);
    if (txtInfo) txtInfo->setText(speedText(stored));
    // The slider holds on to the listener, so it captures a handle and checks it rather than
    // relying on a raw `this`.
    engine::Handle<SpeedgameScript> self(this);
    if (slider)
        slider->onValueChanged.addListener([self] {
            if (self) self->onChangeValue();
        });
}

void SpeedgameScript::onChangeValue() {
    if (!slider) return;
    const float value = roundToTenth(slider->value());
    if (txtInfo) txtInfo->setText(speedText(value));
    engine::prefs().setFloat("GAMESPEED", value);
    engine::prefs().flush();
}
