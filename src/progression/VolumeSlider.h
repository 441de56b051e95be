#pragma once
// One percent slider of the options screen (the music or effects volume, or the strength of the
// visual effects, key "EFFECTS"): shows the stored percent, and every move stores it and applies it
// at once; the store is written to disk a quarter second after the
// last move (and when the slider goes away), not on every step of a drag.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

class VolumeSlider : public engine::Behaviour {
public:
    static constexpr float kFlushDelay = 0.25f;  // real seconds after the last move

    std::string key;  // "MUSIC_VOLUME", "SOUND_VOLUME" or "EFFECTS"
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> label;  // shows "80%"

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// Sets the volume (a percent) as a move of the slider does.
    void OnValueChanged(float percent);
    int percent() const { return percent_; }

private:
    void showPercent();
    void flushNow();
    int percent_ = 100;
    bool unsaved_ = false;
    double changedAt_ = 0.0;
};
