#pragma once
// The game's sound effects, written as text: each effect is a few layers (tones, filtered noise,
// FM, plucked strings) with envelopes and sweeps; a value "a~b" differs per variant, "a>b" sweeps
// over the layer. See docs/audio.md for the format; assets/sounds/effects.sfx holds them all.

#include "SoundFiles.h"

#include <map>
#include <string>
#include <vector>

namespace sound {

struct Range {
    double lo = 0, hi = 0;
};
struct Param {
    Range start, end;
    bool sweeps = false;
};

struct Layer {
    std::string kind;  // tone, noise, fm, pluck
    std::map<std::string, Param> params;
    std::map<std::string, std::string> words;  // wave=, filter=, color=
};

struct EffectSpec {
    std::string name;
    int variants = 1;
    double drive = 0;
    double echoDelay = 0, echoFeedback = 0;
    std::vector<Layer> layers;
};

bool parseEffects(const std::string& text, const std::string& file, std::vector<EffectSpec>& out, std::string& error);
/// One variant (0-based) of an effect, mono at kRate, not yet normalised.
Sound renderEffect(const EffectSpec& effect, int variant);
/// The file name of a variant: NAME_N.wav, or NAME.wav for an effect with one variant.
std::string effectFileName(const EffectSpec& effect, int variant);

}  // namespace sound
