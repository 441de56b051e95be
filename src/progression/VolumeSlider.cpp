/*
 * Ties one slider to the percent stored under key. onStart shows the stored value and then
 * listens; each accepted move is stored, applied and shown by OnValueChanged, which also notes the
 * time. onUpdate flushes once the moves have paused, and onDisable flushes whatever is still
 * waiting.
 */
#include "progression/VolumeSlider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/TypeRegistry.h"
#include "progression/EffectsStrength.h"
#include "progression/SoundVolumes.h"

#include <cmath>

namespace {
const engine::ComponentType<VolumeSlider> registration("VolumeSlider", [](auto& t) {
    t.field("key", &VolumeSlider::key)
        .field("slider", &VolumeSlider::slider)
        .field("label", &VolumeSlider::label)
        .op("OnValueChanged", &VolumeSlider::OnValueChanged);
});
}  // namespace

namespace {
bool isEffects(const std::string& key) { return key == EffectsStrength::kKey; }
}  // namespace

void VolumeSlider::onStart() {
    if (key != SoundVolumes::kMusicKey && key != SoundVolumes::kSoundKey && !isEffects(key)) {
        engine::log::warning("VolumeSlider: \"{}\" is no volume; the slider does nothing", key);
        return;
    }
    percent_ = isEffects(key) ? EffectsStrength::stored() : SoundVolumes::stored(key);
    if (engine::Slider* s = slider.get()) {
        s->minValue = 0.0f;
        s->maxValue = 100.0f;
        s->wholeNumbers = true;
        // Set without notifying, so that showing the stored percent does not count as a move.
        s->setValueWithoutNotify(static_cast<float>(percent_));
        engine::Handle<VolumeSlider> self(this);
        s->onValueChanged.addValueListener([self](float value) {
            if (self) self->OnValueChanged(value);
        });
    }
    showPercent();
}

void VolumeSlider::OnValueChanged(float value) {
    // NaN and infinity have no whole-number value for lround to return, so they are dropped before
    // the conversion.
    if (!std::isfinite(value)) return;
    if (isEffects(key)) {
        EffectsStrength::store(static_cast<int>(std::lround(value)));
        percent_ = EffectsStrength::stored();
        EffectsStrength::apply();
    } else {
        if (!SoundVolumes::store(key, static_cast<int>(std::lround(value)))) return;
        // Read back because store clamps: a call with 130 shows 100%.
        percent_ = SoundVolumes::stored(key);
        SoundVolumes::apply();
    }
    showPercent();
    unsaved_ = true;
    // Every move restarts the delay: moves at 1.0 s and 1.2 s lead to one flush at about 1.45 s.
    changedAt_ = engine::timing().realTime();
}

void VolumeSlider::onUpdate() {
    if (unsaved_ && engine::timing().realTime() - changedAt_ >= kFlushDelay) flushNow();
}

void VolumeSlider::onDisable() {
    if (unsaved_) flushNow();
}

void VolumeSlider::flushNow() {
    engine::prefs().flush();
    unsaved_ = false;
}

void VolumeSlider::showPercent() {
    if (engine::Text* t = label.get()) t->setText(std::to_string(percent_) + "%");
}
